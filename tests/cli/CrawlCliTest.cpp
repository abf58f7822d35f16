#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "CollectCliRun.h"
#include "NginxServer.h"
#include "TestPaths.h"
#include "model/DorvaneProject.h"
#include "project/ProjectFile.h"

namespace varnolt {
namespace {

using test::CliProcess;
using test::RunCli;
using test::TempDir;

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
    auto r = RunCli({"crawl", web.URL("/"), "--project", project, "--change-freq", "DAILY", "--no-robots",
                     "--list-urls", list, "--report", (dir / "r.rtf").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Starting at URL: " + web.URL("/")), std::string::npos);
    EXPECT_EQ(r.out.find("Fetching robots.txt..."), std::string::npos);
    EXPECT_NE(r.out.find("Spider Errors Summary:"), std::string::npos);
    EXPECT_NE(test::ReadFile(list).find(web.URL("/private/p.html") + "\n"), std::string::npos);
    EXPECT_EQ(test::ReadFile(dir / "r.rtf").rfind("{\\rtf", 0), 0u);

    DorvaneProject saved;
    ASSERT_TRUE(LoadFromXML(saved, project));
    EXPECT_FALSE(saved.LiveObeyRobots());
    EXPECT_EQ(saved.LiveUpdateFreq(), "Daily");
    EXPECT_EQ(saved.LiveStartURL(), web.URL("/"));
    const std::int32_t first = saved.SiteMap().Count();
    EXPECT_GT(first, 5);
    EXPECT_EQ(saved.SiteMap().Items(1)->ChangeFreq(), "Daily");

    // The second crawl reads its settings from the project; --robots turns
    // robots.txt back on, which keeps the private page out of this run.
    r = RunCli({"crawl", web.URL("/"), "--project", project, "--robots"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Fetching robots.txt..."), std::string::npos);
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
    for (const Case& c : {Case{{"crawl", "example.com"}, 1, "Enter a full URL (include http://) to start  spidering!"},
                          Case{{"crawl"}, 2, ""},
                          Case{{"crawl", "http://127.0.0.1:9/", "--change-freq", "often"}, 2, "often"},
                          Case{{"crawl", "http://127.0.0.1:9/", "--robots", "--no-robots"}, 2, ""}}) {
        const auto r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

// SIGINT, SIGTERM and SIGHUP each stop a crawl like the Stop button: the
// run ends with the pages it has, the report says so and the project is
// saved with them.
TEST(CrawlCliTest, StopSignalsEndTheCrawlAndKeepThePagesCollected) {
    // A slow site: each page is sent at 2 KB/s, so the crawl is still going
    // when the signal comes.
    TempDir site;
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

    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        TempDir dir;
        const std::string project = (dir / "stop.vlt").string();
        const std::size_t before = web.RequestedPaths().size();
        CliProcess cli({"crawl", web.URL("/"), "--project", project, "--no-robots"}, dir.path());
        ASSERT_TRUE(test::WaitFor([&] {
            const auto paths = web.RequestedPaths();
            int pages = 0;
            for (std::size_t i = before; i < paths.size(); ++i) pages += paths[i].rfind("/p", 0) == 0;
            return pages >= 2;
        }));
        cli.Signal(signal);
        const auto r = cli.Wait(std::chrono::seconds(30));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.out.find("User Clicked Stop!\nStop Complete!\n"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("Collection Summary:"), std::string::npos);
        EXPECT_EQ(r.out.find('\r'), std::string::npos);
        DorvaneProject saved;
        ASSERT_TRUE(LoadFromXML(saved, project));
        EXPECT_GE(saved.SiteMap().Count(), 1);
        EXPECT_LT(saved.SiteMap().Count(), 41);
        EXPECT_NE(saved.LastReport().find("User Clicked Stop!"), std::string::npos);
    }
}

// A project that could not be saved after the run is refused before it.
TEST(CrawlCliTest, CollectorsRefuseAProjectFolderThatCannotBeWritten) {
    TempDir dir;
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
        EXPECT_NE(r.err.find("cannot be saved in " + (dir / "file").string()), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("Beginning Sitemap Collection"), std::string::npos);
    }
}

} // namespace
} // namespace varnolt
