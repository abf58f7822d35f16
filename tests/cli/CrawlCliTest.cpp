/*
 * End-to-end tests of the crawl command, plus the refusal shared with the local and ftp commands.
 * Each test starts a real HTTP server (nginx over a folder, a Python script, or a server that
 * accepts connections and never answers), runs varnolt-cli through RunCli or CliProcess, and
 * checks the exit code, the report on stdout, stderr, the written files and the project read back
 * with LoadFromXML. The stop tests signal a running child and wait for it to exit by itself.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "CollectCliRun.h"
#include "NginxServer.h"
#include "PortUtil.h"
#include "PythonServer.h"
#include "StallingServer.h"
#include "TestPaths.h"
#include "model/DorvaneProject.h"
#include "project/ProjectFile.h"

namespace varnolt {
namespace {

using test::CliProcess;
using test::RunCli;
using test::TempDir;

// The fixture site from the test data folder, with nginx answering /old with a 301 redirect to
// /new.html.
test::NginxServer::Options FixtureSite() {
    test::NginxServer::Options o;
    o.root = test::DataDir() / "collect" / "site";
    o.serverConfig = "location = /old { return 301 /new.html; }";
    return o;
}

TEST(CrawlCliTest, CrawlsIntoAProjectAndKeepsItsSettingsForTheNextRun) {
    test::NginxServer web(FixtureSite());
    TempDir dir;
    const std::string project = (dir / "live.vlt").string();
    const std::string list = (dir / "urls.txt").string();
    // The first run gives its settings on the command line; the checks after it show that they
    // were stored in the project file.
    auto r = RunCli({"crawl", web.URL("/"), "--project", project, "--change-freq", "DAILY", "--no-robots",
                     "--list-urls", list, "--report", (dir / "r.rtf").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Starting at URL: " + web.URL("/")), std::string::npos);
    // With --no-robots, robots.txt is not fetched at all.
    EXPECT_EQ(r.out.find("Fetching robots.txt..."), std::string::npos);
    EXPECT_NE(r.out.find("Spider Errors Summary:"), std::string::npos);
    // The private page is listed because robots.txt is ignored; the second run, with --robots,
    // keeps it out.
    EXPECT_NE(test::ReadFile(list).find(web.URL("/private/p.html") + "\n"), std::string::npos);
    EXPECT_EQ(test::ReadFile(dir / "r.rtf").rfind("{\\rtf", 0), 0u);

    DorvaneProject saved;
    ASSERT_TRUE(LoadFromXML(saved, project));
    EXPECT_FALSE(saved.LiveObeyRobots());
    // "DAILY" was given and "Daily" is saved, both in the project's setting and on each item.
    EXPECT_EQ(saved.LiveUpdateFreq(), "Daily");
    EXPECT_EQ(saved.LiveStartURL(), web.URL("/"));
    const std::int32_t first = saved.SiteMap().Count();
    EXPECT_GT(first, 5);
    // Items is counted from 1 here: Items(1) is the first page, as the silent-server test also
    // shows with a count of 1.
    EXPECT_EQ(saved.SiteMap().Items(1)->ChangeFreq(), "Daily");

    // The second crawl reads its settings from the project; --robots turns
    // robots.txt back on, which keeps the private page out of this run.
    r = RunCli({"crawl", web.URL("/"), "--project", project, "--robots"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Fetching robots.txt..."), std::string::npos);
    // The second run adds no new URLs, so the item count stays what the first run saved.
    EXPECT_NE(r.out.find("0 new and unique URLs mapped!"), std::string::npos);
    DorvaneProject again;
    ASSERT_TRUE(LoadFromXML(again, project));
    EXPECT_EQ(again.SiteMap().Count(), first);
    EXPECT_TRUE(again.LiveObeyRobots());
}

TEST(CrawlCliTest, BadInputGivesExitCodesOneAndTwo) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string message;
    };
    // Exit code 1 is the program refusing its input, such as a URL without a scheme; 2 is a
    // command-line error: a missing URL, a change frequency it does not know (named in the
    // message), or both --robots and --no-robots. An empty message is found at position 0, so
    // those cases check only the exit code.
    for (const Case& c :
         {Case{{"crawl", "example.com"}, 1, "Enter a full URL (include http://) to start  spidering!"},
          Case{{"crawl"}, 2, ""}, Case{{"crawl", "http://127.0.0.1:9/", "--change-freq", "often"}, 2, "often"},
          Case{{"crawl", "http://127.0.0.1:9/", "--robots", "--no-robots"}, 2, ""}}) {
        const auto r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

// SIGINT, SIGTERM and SIGHUP each stop a crawl like the Stop button: the
// run ends with the pages it has, the report says so and the project is
// saved with them. Signals after the first (timeout, service managers and
// terminals send SIGTERM twice, or SIGINT then SIGTERM) only wait for that
// save. A stopped run exits 128 + the first signal's number, never 0.
TEST(CrawlCliTest, StopSignalsEndTheCrawlAndKeepThePagesCollected) {
    // A slow site: each page is sent at 2 KB/s, so the crawl is still going
    // when the signal comes.
    TempDir site;
    // 40 linked pages of about 3000 bytes each; at nginx's limit of 2 KB per second each page
    // takes over a second, so the crawl is still running when the signals arrive.
    std::string index = "<html><head><title>Home</title></head><body>";
    for (int i = 0; i < 40; ++i) {
        index += "<a href=\"p" + std::to_string(i) + ".html\">p</a>";
        test::WriteFile(site / ("p" + std::to_string(i) + ".html"),
                        "<html><head><title>P</title></head><body>" + std::string(3000, 'x') + "</body></html>");
    }
    test::WriteFile(site / "index.html", index + "</body></html>");
    test::NginxServer::Options o;
    o.root = site.path();
    o.serverConfig = "limit_rate 2k;";
    test::NginxServer web(o);

    // Single signals and repeated ones; each sequence runs in its own project folder against the
    // same server.
    const std::vector<std::vector<int>> sequences = {
        {SIGINT}, {SIGTERM}, {SIGHUP}, {SIGTERM, SIGTERM}, {SIGINT, SIGTERM}, {SIGHUP, SIGINT, SIGTERM, SIGTERM}};
    for (const auto& signals : sequences) {
        std::string names;
        for (const int signal : signals) names += std::string(strsignal(signal)) + " ";
        SCOPED_TRACE(names);
        TempDir dir;
        const std::string project = (dir / "stop.vlt").string();
        const std::string report = (dir / "stop.rtf").string();
        // RequestedPaths grows across the runs, so `before` marks where this run's requests begin.
        const std::size_t before = web.RequestedPaths().size();
        CliProcess cli({"crawl", web.URL("/"), "--project", project, "--no-robots", "--report", report}, dir.path());
        // Waits until this run has requested at least two /p pages, so the start page has been
        // collected and the crawl is midway.
        ASSERT_TRUE(test::WaitFor([&] {
            const auto paths = web.RequestedPaths();
            int pages = 0;
            for (std::size_t i = before; i < paths.size(); ++i) pages += paths[i].rfind("/p", 0) == 0;
            return pages >= 2;
        }));
        for (const int signal : signals) cli.Signal(signal);
        const auto r = cli.Wait(std::chrono::seconds(30));
        // It ends by itself, after the save, with the status of the signal
        // it took first. Signals sent back to back may be taken by two of
        // the program's threads at once, so any of them may be that one.
        ASSERT_EQ(r.killedBy, 0) << r.err;
        const bool signalStatus =
            std::any_of(signals.begin(), signals.end(), [&](int signal) { return r.exitCode == 128 + signal; });
        ASSERT_TRUE(signalStatus) << "exit code " << r.exitCode << "\n" << r.err;
        // With one signal the status must be exactly 128 plus its number, for example 130 for
        // SIGINT (2).
        if (signals.size() == 1) {
            ASSERT_EQ(r.exitCode, 128 + signals.front());
        }
        EXPECT_NE(r.out.find("User Clicked Stop!\nStop Complete!\n"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("Collection Summary:"), std::string::npos);
        // stdout is a file, not a terminal, so no progress line rewritten with carriage returns
        // may appear.
        EXPECT_EQ(r.out.find('\r'), std::string::npos);
        EXPECT_EQ(test::ReadFile(report).rfind("{\\rtf", 0), 0u);
        DorvaneProject saved;
        ASSERT_TRUE(LoadFromXML(saved, project));
        // At least the start page is saved and fewer than all 41 pages (index plus 40), so the
        // stop did cut the run short.
        EXPECT_GE(saved.SiteMap().Count(), 1);
        EXPECT_LT(saved.SiteMap().Count(), 41);
        // The saved project keeps the run's report, with the stop in it.
        EXPECT_NE(saved.LastReport().find("User Clicked Stop!"), std::string::npos);
    }
}

// A stop must not wait for a server that has stopped answering: the
// transfer in progress is abandoned and what was collected is saved.
TEST(CrawlCliTest, StopSignalsEndACrawlStuckOnASilentServer) {
    // A server that counts the connections it accepts and never sends a reply.
    test::StallingServer silent;
    TempDir site;
    std::string index = "<html><head><title>Home</title></head><body>";
    for (int i = 0; i < 12; ++i) index += "<a href=\"stall/" + std::to_string(i) + ".html\">s</a>";
    test::WriteFile(site / "index.html", index + "</body></html>");
    test::NginxServer::Options o;
    o.root = site.path();
    // nginx forwards /stall/ to the silent server and would wait up to 300 s for an answer, so
    // only the stop can end that transfer.
    o.serverConfig = "location /stall/ { proxy_pass http://127.0.0.1:" + std::to_string(silent.Port()) +
                     "; proxy_read_timeout 300s; }";
    test::NginxServer web(o);

    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        TempDir dir;
        const std::string project = (dir / "stuck.vlt").string();
        const std::size_t accepted = silent.Accepted();
        CliProcess cli({"crawl", web.URL("/"), "--project", project, "--no-robots"}, dir.path());
        // Once the silent server has accepted a new connection, the crawl is stuck in a /stall/
        // transfer.
        ASSERT_TRUE(test::WaitFor([&] { return silent.Accepted() > accepted; }));
        cli.Signal(signal);
        // Far below the client's own 20 s time-out and nginx's 300 s.
        const auto r = cli.Wait(std::chrono::seconds(10));
        ASSERT_EQ(r.exitCode, 128 + signal) << r.err;
        DorvaneProject saved;
        ASSERT_TRUE(LoadFromXML(saved, project));
        // Only the start page is collected, since every other link leads to the silent server.
        ASSERT_EQ(saved.SiteMap().Count(), 1);
        EXPECT_EQ(saved.SiteMap().Items(1)->Title(), "Home");
        EXPECT_NE(saved.LastReport().find("User Clicked Stop!"), std::string::npos);
    }
}

// A project that could not be saved after the run is refused before it.
TEST(CrawlCliTest, CollectorsRefuseAProjectFolderThatCannotBeWritten) {
    TempDir dir;
    // A regular file used where the project's folder should be, so dir/file/p.vlt can never be
    // created.
    test::WriteFile(dir / "file", "a regular file, not a folder");
    test::WriteFile(dir / "site/index.html", "<html></html>");
    const std::string project = (dir / "file" / "p.vlt").string();
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"crawl", "http://127.0.0.1:9/", "--project", project},
             {"local", (dir / "site").string(), "--prefix", "http://example.com/", "--project", project},
             {"ftp", "--project", project, "--host", "127.0.0.1", "--port", "9", "--prefix", "http://example.com/"}}) {
        SCOPED_TRACE(args[0]);
        const auto r = RunCli(args);
        EXPECT_EQ(r.exitCode, 1) << r.err;
        // The error names the folder that cannot hold the project.
        EXPECT_NE(r.err.find("cannot be saved in " + (dir / "file").string()), std::string::npos) << r.err;
        // The refusal comes before any collection starts.
        EXPECT_EQ(r.out.find("Beginning Sitemap Collection"), std::string::npos);
    }
}

// Counts newline characters; for a list file with one URL per line, that is its number of URLs.
int LineCount(const std::string& text) {
    int lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

TEST(CrawlCliTest, PageAndDepthLimitsEndACrawlOfASiteWithoutEnd) {
    // Every month page links to the next month, forever.
    test::PythonServer calendar(test::ToolsDir() / "crawl_site_server.py");
    // Month pages start at 2000-01, and each links to the next month.
    const std::string start = calendar.URL("/cal/2000-01.html");
    TempDir dir;

    const std::string pagesProject = (dir / "pages.vlt").string();
    auto r = RunCli({"crawl", start, "--project", pagesProject, "--no-robots", "--max-pages", "7", "--list-urls",
                     (dir / "pages.txt").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // With --max-pages 7, months 2000-01 to 2000-07 are crawled, and 2000-08, linked from the
    // seventh page, is the one known URL left.
    EXPECT_NE(r.out.find("Page limit reached: the crawl ended after 7 pages with 1 known URLs left to spider.\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("Depth limit reached"), std::string::npos);
    EXPECT_EQ(LineCount(test::ReadFile(dir / "pages.txt")), 7);
    EXPECT_NE(test::ReadFile(dir / "pages.txt").find(calendar.URL("/cal/2000-07.html")), std::string::npos);
    DorvaneProject saved;
    ASSERT_TRUE(LoadFromXML(saved, pagesProject));
    EXPECT_EQ(saved.LiveMaxPages(), "7");
    // Limits are saved as text; a depth not given on the command line is saved as "100".
    EXPECT_EQ(saved.LiveMaxDepth(), "100");

    // Depth 4: the start page and the four months after it.
    r = RunCli({"crawl", start, "--project", (dir / "depth.vlt").string(), "--no-robots", "--max-depth", "4",
                "--list-urls", (dir / "depth.txt").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Depth limit reached: links more than 4 links away from the start page were not "
                         "followed.\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("Page limit reached"), std::string::npos);
    // The start page at depth 0 plus the months at depths 1 to 4 give 5 URLs.
    EXPECT_EQ(LineCount(test::ReadFile(dir / "depth.txt")), 5);

    // A new session id in every link: five variants of each page, then the
    // crawl ends, and the report names the pages left short.
    const std::string shopProject = (dir / "shop.vlt").string();
    // Every link carries a new session id; with --max-query-variants 5, each of the two paths,
    // list.php and item.php, keeps 5 variants, 10 URLs in all.
    r = RunCli({"crawl", calendar.URL("/shop/list.php?session=1"), "--project", shopProject, "--no-robots",
                "--max-query-variants", "5", "--list-urls", (dir / "shop.txt").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Query limit reached: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" query-string variants:\n"), std::string::npos) << r.out;
    // The report names each page left short as its path followed by "?...".
    EXPECT_NE(r.out.find(calendar.URL("/shop/list.php") + "?... ("), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(calendar.URL("/shop/item.php") + "?... ("), std::string::npos) << r.out;
    EXPECT_EQ(LineCount(test::ReadFile(dir / "shop.txt")), 10);
    DorvaneProject shop;
    ASSERT_TRUE(LoadFromXML(shop, shopProject));
    EXPECT_EQ(shop.LiveMaxQueryVariants(), "5");

    // Each limit option refuses zero, a negative, a fraction and a word with exit code 2.
    for (const char* bad : {"0", "-3", "1.5", "many"}) {
        for (const char* option : {"--max-pages", "--max-depth", "--max-query-variants"}) {
            r = RunCli({"crawl", start, option, bad});
            EXPECT_EQ(r.exitCode, 2) << option << " " << bad;
        }
    }
}

// Every failed URL names the page that linked it, also when one step of
// the crawl fails several of them.
TEST(CrawlCliTest, EachFailedURLNamesThePageThatLinkedIt) {
    TempDir site;
    // Three missing pages are linked from the start page and a fourth from a.html; nginx answers
    // each of them with 404.
    test::WriteFile(site / "index.html",
                    "<html><head><title>Home</title></head><body><a href=\"gone1.html\">1</a>"
                    "<a href=\"gone2.html\">2</a><a href=\"gone3.html\">3</a><a href=\"a.html\">a</a></body></html>");
    test::WriteFile(site / "a.html",
                    "<html><head><title>A</title></head><body><a href=\"gone4.html\">4</a></body></html>");
    test::NginxServer::Options o;
    o.root = site.path();
    test::NginxServer web(o);
    TempDir dir;
    const auto r = RunCli({"crawl", web.URL("/"), "--project", (dir / "f.vlt").string(), "--no-robots"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Each of the three URLs that failed in one step from the same page is followed by "Linked
    // on:" and the start page.
    for (const char* gone : {"/gone1.html", "/gone2.html", "/gone3.html"})
        EXPECT_NE(r.out.find(web.URL(gone) + "\nLinked on: " + web.URL("/") + "\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(web.URL("/gone4.html") + "\nLinked on: " + web.URL("/a.html") + "\n"), std::string::npos)
        << r.out;
    // "Not Found!" stands in the "Linked on" line only for a URL that no page linked, as the
    // start-page failures below show.
    EXPECT_EQ(r.out.find("Linked on: Not Found!"), std::string::npos) << r.out;
}

TEST(CrawlCliTest, URLsThatDifferOnlyInEscapesAreOnePage) {
    TempDir site;
    // Five links and an area point at three pages: /%61.html, a.html and the area are one page,
    // and %7E, %7e and ~ in me.html are another.
    test::WriteFile(site / "index.html",
                    "<html><head><title>Home</title></head><body><a href=\"/%61.html\">1</a><a href=\"a.html\">2</a>"
                    "<a href=\"%7Eme.html\">3</a><a href=\"/~me.html\">4</a><a href=\"%7eme.html\">5</a>"
                    "<map><area href=\"/%61.html\"></map></body></html>");
    test::WriteFile(site / "a.html", "<html><head><title>A</title></head><body><a href=\"/\">home</a></body></html>");
    test::WriteFile(site / "~me.html", "<html><head><title>Me</title></head><body></body></html>");
    test::NginxServer::Options o;
    o.root = site.path();
    test::NginxServer web(o);
    TempDir dir;
    const auto r = RunCli({"crawl", web.URL("/"), "--project", (dir / "e.vlt").string(), "--no-robots", "--list-urls",
                           (dir / "urls.txt").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The list keeps each page once, in its unescaped spelling and in the order found.
    EXPECT_EQ(test::ReadFile(dir / "urls.txt"),
              web.URL("/") + "\n" + web.URL("/a.html") + "\n" + web.URL("/~me.html") + "\n");
    int fetches = 0;
    for (const auto& path : web.RequestedPaths()) fetches += path == "/a.html" || path == "/%61.html";
    // Both spellings together were fetched exactly once.
    EXPECT_EQ(fetches, 1);
}

TEST(CrawlCliTest, AStartPageThatCannotBeFetchedSaysWhyAndExitsOne) {
    test::PythonServer odd(test::ToolsDir() / "odd_http_server.py");
    // The site's robots.txt answers with HTTP 503, which closes the whole site to a crawl that
    // obeys robots.txt.
    test::PythonServer closedSite(test::ToolsDir() / "crawl_site_server.py", {"--robots-status", "503"});
    // A port found free, so the connection is refused.
    const int refusedPort = test::FindFreePort();
    struct Case {
        const char* cause;
        std::vector<std::string> args;
        std::string reason;
    };
    for (const Case& c : {
             Case{"connection refused",
                  {"http://127.0.0.1:" + std::to_string(refusedPort) + "/", "--no-robots"},
                  "Couldn't connect to server"},
             Case{"robots.txt unreadable",
                  {closedSite.URL("/cal/2000-01.html"), "--robots"},
                  "Blocked by robots.txt (robots.txt answered HTTP 503: everything disallowed)"},
             Case{"page over the size cap",
                  {odd.URL("/big?bytes=33554433"), "--no-robots"},
                  "The response is larger than 33554432 bytes"},
             Case{"time-out", {odd.URL("/slow?seconds=40"), "--no-robots"}, "timed out"},
         }) {
        SCOPED_TRACE(c.cause);
        TempDir dir;
        // The command, then the case's arguments, then a project in a fresh folder.
        std::vector<std::string> args = {"crawl"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.insert(args.end(), {"--project", (dir / "f.vlt").string()});
        const auto r = RunCli(args);
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_NE(r.err.find("No page could be collected."), std::string::npos) << r.err;
        // stderr names the start URL, followed by ": " and then the reason.
        EXPECT_NE(r.err.find(c.args[0] + ": "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        // The report keeps its error list and gives the reasons after it.
        const std::size_t errors = r.out.find("Spider Errors Summary: (Including URLs that exceeded Max Length)\n");
        const std::size_t reasons = r.out.find("Spider Error Reasons:\n");
        ASSERT_NE(errors, std::string::npos) << r.out;
        ASSERT_NE(reasons, std::string::npos) << r.out;
        EXPECT_LT(errors, reasons);
        // The start URL has no page linking it, so its "Linked on" line reads "Not Found!".
        EXPECT_NE(r.out.find(c.args[0] + "\nLinked on: Not Found!\n", errors), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.args[0] + "\nReason: ", reasons), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.reason, reasons), std::string::npos) << r.out;
    }
}

} // namespace
} // namespace varnolt
