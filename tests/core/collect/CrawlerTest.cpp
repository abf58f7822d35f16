// The crawler against a real nginx serving a generated site under several
// host names (all resolved to 127.0.0.1).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "NginxServer.h"
#include "PythonServer.h"
#include "StallingServer.h"
#include "StopDuring.h"
#include "TestPaths.h"
#include "collect/Crawler.h"

namespace varnolt {
namespace {

using test::NginxServer;

// Sets a file's modification time to noon UTC of a day.
void SetFileDate(const std::filesystem::path& file, int year, int month, int day) {
    // timegm reads t as UTC, so the stamp falls on the same day whatever the machine's time zone.
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    // Access and modification times get the same stamp; flag 0 follows a symbolic link to its
    // target.
    timespec times[2];
    times[0].tv_sec = times[1].tv_sec = timegm(&t);
    times[0].tv_nsec = times[1].tv_nsec = 0;
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

// One step of a crawl as the program sees it.
struct Step {
    // Whether CrawlNext returned a page.
    bool fetched;
    std::string url;
    std::string text;
    // As text, so steps from different crawls compare equal.
    std::string lastModified;
    // The queue after the step, taken after the program's between-step part ran.
    std::vector<std::string> todo;
    // Defaulted equality lets whole crawls be compared step by step.
    bool operator==(const Step&) const = default;
};

struct Lists {
    // reasons[i] belongs to failed[i].
    std::vector<std::string> done, failed, reasons, todo;
    bool operator==(const Lists&) const = default;
};

// Reads each list through its count and item accessors, keeping order.
Lists ListsOf(const Crawler& c) {
    Lists l;
    for (std::size_t i = 0; i < c.DoneCount(); ++i) l.done.push_back(c.DoneItem(i));
    for (std::size_t i = 0; i < c.FailedCount(); ++i) {
        l.failed.push_back(c.FailedItem(i));
        l.reasons.push_back(c.FailedReason(i));
    }
    for (std::size_t i = 0; i < c.ToDoCount(); ++i) l.todo.push_back(c.ToDoItem(i));
    return l;
}

class CrawlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        NginxServer::Options o;
        o.root = root_.path();
        // /old moves within the site, /away moves off site, /loop redirects to itself, and
        // /to-skip moves to a path the avoid pattern matches. gzip_min_length 1 lets even the tiny
        // test pages be sent compressed.
        o.serverConfig = R"(
            location = /old { return 301 /deep/a2.html; }
            location = /away { return 302 http://other.test/x.html; }
            location = /loop { return 302 /loop; }
            location = /to-skip { return 301 /skip/t.html; }
            gzip on; gzip_min_length 1;
        )";
        web_ = std::make_unique<NginxServer>(o);
        // Keeps the leading colon so URLs are built as host + port_ + path.
        port_ = ":" + std::to_string(web_->Port());
        BuildSite();
    }

    std::string Site(const std::string& host, const std::string& path) const { return "http://" + host + port_ + path; }
    std::string Home(const std::string& path) const { return Site("example.test", path); }

    void Write(const std::string& path, const std::string& text) { test::WriteFile(root_ / path, text); }

    void BuildSite() {
        // 86 characters of path alone pass the 60 set as the maximum URL length in Start.
        const std::string longPath = "/" + std::string(80, 'l') + ".html";
        // The crawler's own group blocks only /private/ while the group for everyone blocks all,
        // so a crawl that goes past robots.txt shows the crawler picked its own group.
        Write("robots.txt", "User-agent: SiteMapVarnoltBot\n"
                            "Disallow: /private/\n"
                            "\n"
                            "User-agent: *\n"
                            "Disallow: /\n");
        // The home page mixes links to follow (relative, with a fragment, on the www and sub
        // hosts, inside an iframe) with links to leave out (off site, non-web schemes, nofollow in
        // mixed case, a repeat, an image-map area) and links queued only to fail on a rule or the
        // server.
        Write("index.html", "<html><head><title>Home</title></head><body>\n"
                            "<a href=\"a.html\">A</a>\n"
                            "<a href=\"/b.html#part\">B</a>\n"
                            "<a href=\"" +
                                Site("www.example.test", "/c.html") +
                                "\">www</a>\n"
                                "<a href=\"" +
                                Site("sub.example.test", "/d.html") +
                                "\">sub</a>\n"
                                "<a href=\"" +
                                Site("other.test", "/e.html") +
                                "\">off site</a>\n"
                                "<a href=\"mailto:me@example.test\">mail</a> <a href=\"javascript:void(0)\">js</a>\n"
                                "<a href=\"tel:+100\">tel</a> <a href=\"data:text/html,hi\">data</a>\n"
                                "<a href=\"nofollow.html\" rel=\"external NoFollow\">no</a>\n"
                                "<a href=\"a.html\">A again</a>\n"
                                "<iframe src=\"frame.html\"></iframe>\n"
                                "<map><area href=\"area.html\"></map>\n"
                                "<a href=\"/private/p.html\">blocked</a>\n"
                                "<a href=\"/missing.html\">missing</a>\n"
                                "<a href=\"/dyn.html?x=1\">dynamic</a>\n"
                                "<a href=\"" +
                                longPath +
                                "\">long</a>\n"
                                "<a href=\"/skip/s.html\">avoided</a>\n"
                                "<a href=\"/old\">moved</a>\n"
                                "<a href=\"/away\">moved away</a>\n"
                                "<a href=\"/data.txt\">text</a>\n"
                                "</body></html>\n");
        Write("a.html", "<html><head><base href=\"/sub/\"></head><body><a href=\"x.html\">x</a></body></html>");
        // A frame's source is followed and resolves against /sub/ to /f.html.
        Write("sub/x.html", "<html><frameset><frame src=\"../f.html\"></frameset></html>");
        Write("f.html", "<html><body><a href=\"index.html\">home</a><a href=\"b.html\">b</a></body></html>");
        // Links back to a page already known, which is not queued again.
        Write("b.html", "<html><body>B <a href=\"" + Home("/a.html") + "\">a</a></body></html>");
        // Found on the www host, so /c2.html resolves on that host.
        Write("c.html", "<html><body>C <a href=\"/c2.html\">c2</a></body></html>");
        Write("c2.html", "<html><body>C2</body></html>");
        Write("d.html", "<html><body>D</body></html>");
        Write("frame.html", "<html><body>frame</body></html>");
        Write("deep/a2.html", "<html><body><a href=\"leaf.html\">leaf</a></body></html>");
        Write("deep/leaf.html", "<html><body>leaf</body></html>");
        // Served as plain text: its page is returned, but the markup in it is not read for links.
        Write("data.txt", "<a href=\"z.html\">not a link in plain text</a>");
        Write("nofollow.html", "x");
        Write("area.html", "x");
        Write("e.html", "x");
        Write("skip/s.html", "x");
        Write("dyn.html", "x");
        Write("private/p.html", "x");
        Write(longPath.substr(1), "x");
        // b.html gets a date to read back from Last-Modified; c.html gets one before 1980.
        SetFileDate(root_ / "b.html", 2023, 3, 15);
        SetFileDate(root_ / "c.html", 1975, 6, 1);
    }

    Crawler::Settings Options(bool fetchAhead) const {
        Crawler::Settings s;
        s.fetchAhead = fetchAhead;
        s.timeoutMs = 5000;
        for (const char* host : {"example.test", "www.example.test", "sub.example.test", "other.test"})
            s.resolveHosts.push_back(web_->ResolveEntry(host));
        return s;
    }

    // Order: Reset clears the last crawl, the limits and avoid pattern are set, Initialise names
    // the site as host and port, the home page is queued, then robots.txt is read unless robots is
    // false.
    void Start(Crawler& c, bool robots = true) {
        c.Reset();
        c.SetMaxURLLength(60);
        c.SetIgnoreDynamic(true);
        c.Initialise("example.test" + port_);
        c.AddAvoidPattern("*/skip/*");
        c.AddURL(Home("/index.html"));
        if (robots) c.FetchRobots();
    }

    // Crawls to the end; `between` plays the program's part between steps.
    std::vector<Step> CrawlAll(Crawler& c, const std::function<void(Crawler&)>& between = {}) {
        std::vector<Step> steps;
        // The 200-step guard stops a crawl that keeps queuing.
        for (int guard = 0; guard < 200 && c.ToDoCount() > 0; ++guard) {
            auto text = c.CrawlNext();
            if (between) between(c);
            Step s{text.has_value(), c.LastURL(), text.value_or(""), c.LastModified().ToText(), ListsOf(c).todo};
            steps.push_back(s);
        }
        return steps;
    }

    // robots.txt requests are dropped so only page requests are compared.
    std::vector<std::string> PathsAsked() const {
        std::vector<std::string> out;
        for (const auto& p : web_->RequestedPaths())
            if (p != "/robots.txt") out.push_back(p);
        return out;
    }

    test::TempDir root_;
    std::unique_ptr<NginxServer> web_;
    std::string port_;
};

TEST_F(CrawlerTest, CrawlsSiteInLinkOrderAndSortsOutWhatItCannotFetch) {
    Crawler c(Options(false));
    Start(c);
    auto steps = CrawlAll(c);
    Lists l = ListsOf(c);

    // Done keeps queue order: the home page's links first, then the links found on them. /old is
    // listed under the URL as linked though its page is /deep/a2.html, and b.html is listed
    // without its fragment.
    EXPECT_EQ(l.done, (std::vector<std::string>{
                          Home("/index.html"), Home("/a.html"), Home("/b.html"), Site("www.example.test", "/c.html"),
                          Site("sub.example.test", "/d.html"), Home("/frame.html"), Home("/old"), Home("/data.txt"),
                          Home("/sub/x.html"), Site("www.example.test", "/c2.html"), Home("/deep/leaf.html"),
                          Home("/f.html")}));
    const std::string longURL = Home("/" + std::string(80, 'l') + ".html");
    // Rule-breaking URLs are queued and moved to failed on their turn, with a reason, in queue
    // order.
    EXPECT_EQ(l.failed, (std::vector<std::string>{Home("/private/p.html"), Home("/missing.html"), Home("/dyn.html?x=1"),
                                                  longURL, Home("/skip/s.html"), Home("/away")}));
    ASSERT_EQ(l.reasons.size(), 6u);
    EXPECT_EQ(l.reasons[0], "Blocked by robots.txt");
    EXPECT_EQ(l.reasons[1], "HTTP 404 Not Found");
    EXPECT_EQ(l.reasons[2], "Dynamic URL");
    EXPECT_EQ(l.reasons[3], "Exceeds maximum length");
    EXPECT_EQ(l.reasons[4], "Matches avoid pattern */skip/*");
    // /away's 302 leads off site, so its reason names the target host.
    EXPECT_NE(l.reasons[5].find("other.test"), std::string::npos) << l.reasons[5];
    // A report words the reasons given in fixed words in the reader's
    // language; a server's answer or a reason naming a pattern stays as written.
    for (const std::size_t fixed : {0, 2, 3})
        EXPECT_TRUE(std::holds_alternative<TextId>(FixedFailureReason(l.reasons[fixed]))) << l.reasons[fixed];
    EXPECT_EQ(FixedFailureReason(l.reasons[0]), TextArg(kFailBlockedByRobots));
    for (const std::size_t asWritten : {1, 4, 5})
        EXPECT_EQ(FixedFailureReason(l.reasons[asWritten]), TextArg(l.reasons[asWritten]));
    EXPECT_TRUE(l.todo.empty());

    // Never asked for: off-site, nofollow, image-map, the long, dynamic,
    // avoided and blocked URLs, and links inside plain text.
    for (const auto& path : PathsAsked()) {
        for (const char* never : {"/e.html", "/nofollow.html", "/area.html", "/z.html", "/dyn.html?x=1", "/skip/s.html",
                                  "/private/p.html", "/x.html"})
            EXPECT_NE(path, never);
        // The 80-character path begins /llll.
        EXPECT_NE(path.substr(0, 5), "/llll");
    }

    // The first step queued the home page's links in page order.
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps[0].url, Home("/index.html"));
    // Off-site, nofollow, image-map and non-web links and the repeated a.html are not queued; the
    // URLs that later fail are.
    EXPECT_EQ(steps[0].todo,
              (std::vector<std::string>{Home("/a.html"), Home("/b.html"), Site("www.example.test", "/c.html"),
                                        Site("sub.example.test", "/d.html"), Home("/frame.html"),
                                        Home("/private/p.html"), Home("/missing.html"), Home("/dyn.html?x=1"), longURL,
                                        Home("/skip/s.html"), Home("/old"), Home("/away"), Home("/data.txt")}));
    for (const Step& s : steps) {
        SCOPED_TRACE(s.url);
        if (s.url == Home("/b.html")) {
            // The date set on the file in BuildSite comes back through Last-Modified.
            EXPECT_EQ(s.lastModified.substr(0, 10), "2023-03-15");
        } else if (s.url == Home("/deep/a2.html")) {
            // /old led here: the page is the target's, its links resolved against it.
            EXPECT_NE(s.text.find("leaf.html"), std::string::npos);
        } else if (s.url == Home("/data.txt")) {
            EXPECT_EQ(s.text, "<a href=\"z.html\">not a link in plain text</a>");
        }
    }
    // A failed URL stays known, so a later link to it is not queued again; the off-site link was
    // never queued and is unknown.
    EXPECT_TRUE(c.IsKnown(Home("/away")));
    EXPECT_FALSE(c.IsKnown(Site("other.test", "/e.html")));
}

TEST_F(CrawlerTest, LastModifiedBefore1980CountsAsNone) {
    Crawler c(Options(false));
    c.Reset();
    c.Initialise("example.test" + port_);
    c.AddURL(Site("www.example.test", "/c.html")); // dated 1975
    ASSERT_TRUE(c.CrawlNext().has_value());
    // The 1975 stamp gives a year below 1980.
    EXPECT_LT(c.LastModified().Year(), 1980);
    c.RemoveToDoItem(0); // the link c.html gave
    c.AddURL(Home("/b.html"));
    ASSERT_TRUE(c.CrawlNext().has_value());
    ASSERT_EQ(c.LastURL(), Home("/b.html"));
    // A stamp after 1980 is reported to the day.
    EXPECT_EQ(c.LastModified().ToDateText(), "2023-03-15");
}

TEST_F(CrawlerTest, FetchAheadGivesTheSameStepsAndLists) {
    // The program's part: drop every newly queued URL on the sub. host,
    // as the same-site rule would for another subdomain.
    auto dropSub = [](Crawler& c) {
        // The index advances only when nothing was removed, since removal shifts later entries
        // down.
        for (std::size_t i = 0; i < c.ToDoCount();) {
            if (c.ToDoItem(i).find("sub.example.test") != std::string::npos)
                c.RemoveToDoItem(i);
            else
                ++i;
        }
    };
    Crawler sequential(Options(false));
    Start(sequential);
    auto expected = CrawlAll(sequential, dropSub);
    Lists expectedLists = ListsOf(sequential);
    // Taken now, because the fetch-ahead crawls below add their requests to the same server's log.
    auto sequentialPaths = PathsAsked();

    // With one or four connections per host, fetching ahead must give the same steps and lists as
    // the one-at-a-time crawl.
    for (int width : {1, 4}) {
        SCOPED_TRACE(width);
        Crawler::Settings s = Options(true);
        s.maxConnectionsPerHost = width;
        Crawler ahead(s);
        Start(ahead);
        EXPECT_EQ(CrawlAll(ahead, dropSub), expected);
        EXPECT_EQ(ListsOf(ahead), expectedLists);
    }
    // Removed entries were never asked for, ahead or not.
    for (const auto& path : PathsAsked()) EXPECT_NE(path, "/d.html");
    // The one-at-a-time crawl asked for the home page once.
    EXPECT_EQ(std::count(sequentialPaths.begin(), sequentialPaths.end(), "/index.html"), 1);
}

TEST_F(CrawlerTest, FetchesAheadBetweenStepsOnlyWhatWasAlreadyQueued) {
    Crawler c(Options(true));
    // Without robots.txt, so every request in the log comes from a crawl step or from fetching
    // ahead.
    Start(c, false);
    auto asked = [&](const std::string& p) {
        auto paths = PathsAsked();
        return std::find(paths.begin(), paths.end(), p) != paths.end();
    };
    // True once cond holds, false when it did not within the time given.
    auto waitFor = [](const std::function<bool()>& cond, std::chrono::milliseconds limit) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (!cond()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    };
    ASSERT_TRUE(c.CrawlNext()); // home page: its links are new to the program
    // Half a second without a request for a.html shows links found in a step wait until the
    // program has seen them and could remove them.
    EXPECT_FALSE(waitFor([&] { return asked("/a.html"); }, std::chrono::milliseconds(500)))
        << "a link found in this step was fetched before the program saw it";
    ASSERT_TRUE(c.CrawlNext()); // a.html; now b, c, d, frame may be fetched ahead
    EXPECT_TRUE(
        waitFor([&] { return asked("/b.html") && asked("/c.html") && asked("/d.html"); }, std::chrono::seconds(10)));
    // x.html was found on a.html in this step, so it is not fetched ahead yet.
    EXPECT_FALSE(asked("/sub/x.html"));

    // An entry removed after it was fetched ahead is forgotten: never done.
    std::size_t d = 0;
    while (d < c.ToDoCount() && c.ToDoItem(d) != Site("sub.example.test", "/d.html")) ++d;
    ASSERT_LT(d, c.ToDoCount());
    c.RemoveToDoItem(d);
    CrawlAll(c);
    Lists l = ListsOf(c);
    // d.html was fetched ahead but removed, so it never becomes done; frame.html, fetched ahead
    // and kept, is done once.
    EXPECT_EQ(std::count(l.done.begin(), l.done.end(), Site("sub.example.test", "/d.html")), 0);
    EXPECT_EQ(std::count(l.done.begin(), l.done.end(), Home("/frame.html")), 1);
}

TEST_F(CrawlerTest, RulesChangedBetweenStepsHoldForEntriesFetchedAhead) {
    // Fetch-ahead vets queue entries once; a rule changed later must still
    // hold for them, as it does without fetch-ahead.
    struct Case {
        const char* name;
        std::function<void(Crawler&)> change;
        const char* reason;
    };
    const Case cases[] = {
        {"avoid pattern", [](Crawler& c) { c.AddAvoidPattern("*/b.html"); }, "Matches avoid pattern */b.html"},
        {"maximum length", [](Crawler& c) { c.SetMaxURLLength(20); }, "Exceeds maximum length"},
    };
    for (const Case& rule : cases) {
        for (const bool ahead : {false, true}) {
            SCOPED_TRACE(std::string(rule.name) + (ahead ? ", fetch-ahead" : ", one at a time"));
            Crawler c(Options(ahead));
            Start(c);
            ASSERT_TRUE(c.CrawlNext()); // index.html
            ASSERT_TRUE(c.CrawlNext()); // a.html; b.html waits, fetched ahead
            ASSERT_GT(c.ToDoCount(), 0u);
            ASSERT_EQ(c.ToDoItem(0), Home("/b.html"));
            const std::size_t failedBefore = c.FailedCount();
            // Changed after b.html may already be fetched ahead.
            rule.change(c);
            // Whatever this step returns, b.html must fail first with the new rule's reason.
            c.CrawlNext();
            ASSERT_GT(c.FailedCount(), failedBefore);
            EXPECT_EQ(c.FailedItem(failedBefore), Home("/b.html"));
            EXPECT_EQ(c.FailedReason(failedBefore), rule.reason);
        }
    }
}

TEST_F(CrawlerTest, StepWithoutFetchReturnsNothing) {
    Crawler c(Options(true));
    Start(c);
    c.AddURL(Home("/private/p.html"));
    c.AddURL(Home("/missing.html"));
    ASSERT_TRUE(c.CrawlNext());
    while (c.ToDoCount() > 0) c.RemoveToDoItem(c.ToDoCount() - 1);
    c.AddURL(Home("/missing.html"));
    c.AddURL(Home("/loop"));
    // Both entries fail, one with 404 and one redirecting to itself, so one call works through
    // them and returns no page, leaving LastURL empty.
    EXPECT_FALSE(c.CrawlNext().has_value());
    EXPECT_EQ(c.LastURL(), "");
    EXPECT_EQ(c.DoneCount(), 1u);
    ASSERT_EQ(c.FailedCount(), 2u);
    EXPECT_EQ(c.FailedReason(1), "Too many redirects");

    // Reset empties all three lists and forgets every known URL.
    c.Reset();
    EXPECT_EQ(c.ToDoCount() + c.DoneCount() + c.FailedCount(), 0u);
    EXPECT_FALSE(c.IsKnown(Home("/index.html")));
}

TEST_F(CrawlerTest, RedirectWithinTheSiteGivesTheTargetsPageOnce) {
    // nginx answers a folder's URL without its final "/" with a 301 to it.
    Write("r/index.html", "<a href=\"sub\">1</a><a href=\"sub/\">2</a><a href=\"two/\">3</a><a href=\"two\">4</a>"
                          "<a href=\"/old\">5</a>");
    Write("r/sub/index.html", "<a href=\"../sub\">back</a><a href=\"page.html\">p</a>");
    Write("r/sub/page.html", "p");
    Write("r/two/index.html", "two");
    for (bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "fetch-ahead" : "one at a time");
        Crawler c(Options(ahead));
        c.Reset();
        c.Initialise("example.test" + port_);
        c.AddURL(Home("/r/index.html"));
        // Each page is kept with the URL as linked, from LastRequestedURL, and the URL whose page
        // it is, from LastURL.
        std::vector<std::pair<std::string, std::string>> pages; // (as linked, page)
        for (int guard = 0; guard < 50 && c.ToDoCount() > 0; ++guard)
            if (c.CrawlNext()) pages.emplace_back(c.LastRequestedURL(), c.LastURL());
        // /r/sub redirects to /r/sub/, whose page is given once under the linked URL; the later
        // sub/ entry and two, whose redirect leads to two/ already given, are done without a page,
        // and ../sub from the sub page is known already.
        EXPECT_EQ(pages, (std::vector<std::pair<std::string, std::string>>{
                             {Home("/r/index.html"), Home("/r/index.html")},
                             {Home("/r/sub"), Home("/r/sub/")},
                             {Home("/r/two/"), Home("/r/two/")},
                             {Home("/old"), Home("/deep/a2.html")},
                             {Home("/r/sub/page.html"), Home("/r/sub/page.html")},
                             {Home("/deep/leaf.html"), Home("/deep/leaf.html")}}));
        Lists l = ListsOf(c);
        EXPECT_TRUE(l.failed.empty());
        // Every queue entry is done, those passed over included.
        EXPECT_EQ(l.done, (std::vector<std::string>{Home("/r/index.html"), Home("/r/sub"), Home("/r/sub/"),
                                                    Home("/r/two/"), Home("/r/two"), Home("/old"),
                                                    Home("/r/sub/page.html"), Home("/deep/leaf.html")}));
        // A redirect's target becomes known though it was never queued.
        EXPECT_TRUE(c.IsKnown(Home("/deep/a2.html")));
        if (!ahead) {
            // Nine requests, /old and its target included; the target of
            // /r/sub is asked for once.
            auto paths = web_->RequestedPaths(9);
            EXPECT_EQ(std::count(paths.begin(), paths.end(), "/r/sub/"), 1);
        }
    }
}

TEST_F(CrawlerTest, StopEndsACrawlDelayWait) {
    // A 30 s delay for every agent, far longer than the test's limits.
    Write("robots.txt", "User-agent: *\nCrawl-delay: 30\n");
    std::stop_source source;
    Crawler c(Options(false));
    c.SetStopToken(source.get_token());
    Start(c);
    ASSERT_TRUE(c.CrawlNext().has_value());
    std::optional<std::string> text;
    const auto start = std::chrono::steady_clock::now();
    // The condition passed to StopDuring, true 300 ms after the step began.
    auto waiting = [&] { return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(300); };
    auto outcome = test::StopDuring(source, waiting, [&] { text = c.CrawlNext(); });
    ASSERT_TRUE(outcome.stopRequested);
    EXPECT_FALSE(outcome.endedBeforeStop);
    EXPECT_LT(outcome.secondsAfterStop, 5.0);
    // A stopped wait returns no page, fails nothing and leaves a.html first in the queue.
    EXPECT_FALSE(text.has_value());
    EXPECT_EQ(c.FailedCount(), 0u);
    EXPECT_EQ(c.ToDoItem(0), Home("/a.html"));
}

TEST_F(CrawlerTest, RobotsDecisionNamesTheLine) {
    Crawler c(Options(false));
    Start(c);
    auto v = c.RobotsDecision(Home("/private/p.html"));
    ASSERT_TRUE(v.has_value());
    EXPECT_FALSE(v->allowed);
    EXPECT_EQ(v->lineNumber, 2);
    EXPECT_EQ(v->line, "Disallow: /private/");
    // Allowed, although the group for everyone blocks all, because the crawler's own group is the
    // one that applies.
    EXPECT_TRUE(c.RobotsDecision(Home("/a.html"))->allowed);

    // Without robots.txt being obeyed, blocked pages are fetched.
    Start(c, false);
    c.AddURL(Home("/private/p.html"));
    // Start queued the home page at index 0; removing it leaves the blocked page next.
    c.RemoveToDoItem(0);
    EXPECT_TRUE(c.CrawlNext().has_value());
    EXPECT_EQ(c.LastURL(), Home("/private/p.html"));
}

// Reasons with a value in them are kept as marked texts with that value, so
// that a report can word them in the reader's language; their English is the
// failed list's. A server's answer stays as it came.
TEST_F(CrawlerTest, ReasonsWithValuesAreMarkedTextsWithTheirValues) {
    Crawler c(Options(true));
    Start(c);
    while (c.ToDoCount() > 0) c.RemoveToDoItem(0);
    // Each path fails differently: an avoided path, an off-site redirect, a redirect to an avoided
    // path, a 404, and a robots.txt block.
    for (const char* path : {"/skip/s.html", "/away", "/to-skip", "/missing.html", "/private/p.html"})
        c.AddURL(Home(path));
    CrawlAll(c);
    const UserText avoided = Words(kFailAvoidPattern, "*/skip/*");
    const UserText expected[] = {
        avoided,
        Words(kFailRedirectedOffSite, "http://other.test/x.html"),
        Words(kFailRedirectedTo, Home("/skip/t.html"), avoided),
        Verbatim("HTTP 404 Not Found"),
        kFailBlockedByRobots,
    };
    ASSERT_EQ(c.FailedCount(), std::size(expected));
    for (std::size_t i = 0; i < c.FailedCount(); ++i) {
        EXPECT_EQ(c.FailedReasonText(i), expected[i]) << c.FailedReason(i);
        // Each marked text's English is the failed list's reason.
        EXPECT_EQ(c.FailedReason(i), expected[i].English());
    }
    // A redirect's reason nests the target's own reason after a colon.
    EXPECT_EQ(c.FailedReason(2), "Redirected to " + Home("/skip/t.html") + ": Matches avoid pattern */skip/*");
}

TEST_F(CrawlerTest, CrawlDelayMeansOneRequestAtATime) {
    Write("robots.txt", "User-agent: *\nCrawl-delay: 0.3\n");
    // Fetch-ahead is on, yet the delay keeps requests one at a time.
    Crawler c(Options(true));
    Start(c);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(c.CrawlNext().has_value());
    // Three page requests need two full delays between them.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(600));
}

TEST(CrawlerFailures, FetchFailuresGoToFailedListWithReason) {
    test::PythonServer odd(test::ToolsDir() / "odd_http_server.py");
    Crawler::Settings s;
    // Short timeout and body cap, so each case fails within the test.
    s.timeoutMs = 300;
    s.maxBodyBytes = 100000;
    struct Case {
        std::string path;
        std::string reason; // part of the failure reason
    };
    // Each reason must contain the given words: a timeout, the body cap, or the status.
    for (const Case& c : std::vector<Case>{{"/slow?seconds=5", "timed out"},
                                           {"/big?bytes=200000", "larger than 100000 bytes"},
                                           {"/endless", "larger than 100000 bytes"},
                                           {"/status?code=500", "HTTP 500"},
                                           {"/status?code=403", "HTTP 403"},
                                           {"/status?code=301", "HTTP 301 without a Location"}}) {
        for (bool ahead : {false, true}) {
            SCOPED_TRACE(c.path + (ahead ? " ahead" : ""));
            s.fetchAhead = ahead;
            Crawler crawler(s);
            crawler.Reset();
            crawler.Initialise("127.0.0.1");
            crawler.AddURL(odd.URL(c.path));
            // Queued after each failing path: the step passes over the failure and returns
            // /count's page.
            crawler.AddURL(odd.URL("/count"));
            auto text = crawler.CrawlNext();
            ASSERT_TRUE(text.has_value());
            EXPECT_EQ(*text, "ok");
            EXPECT_EQ(crawler.LastURL(), odd.URL("/count"));
            ASSERT_EQ(crawler.FailedCount(), 1u);
            EXPECT_EQ(crawler.FailedItem(0), odd.URL(c.path));
            EXPECT_NE(crawler.FailedReason(0).find(c.reason), std::string::npos) << crawler.FailedReason(0);
        }
    }
}

// A site whose every link stalls: the server takes the connection and
// never answers.
TEST(CrawlerStop, StopEndsAStepWhoseLinksAllStall) {
    for (bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "fetch-ahead" : "one at a time");
        test::StallingServer silent;
        std::stop_source source;
        Crawler::Settings s;
        s.fetchAhead = ahead;
        // Two minutes, so only the stop can end the step within the test's limits.
        s.timeoutMs = 120000;
        Crawler c(s);
        c.SetStopToken(source.get_token());
        c.Reset();
        c.Initialise("127.0.0.1");
        for (int i = 0; i < 12; ++i) c.AddURL(silent.URL("http", "/p" + std::to_string(i) + ".html"));
        std::optional<std::string> text = "not called";
        auto outcome = test::StopDuring(
            source, [&] { return silent.Received() > 0; }, [&] { text = c.CrawlNext(); });
        ASSERT_TRUE(outcome.stopRequested);
        EXPECT_FALSE(outcome.endedBeforeStop);
        EXPECT_LT(outcome.secondsAfterStop, 5.0);
        // Set to a value before the call, so the assertion proves the stopped step returned no
        // page.
        EXPECT_FALSE(text.has_value());
        EXPECT_EQ(c.LastURL(), "");
        // Nothing failed: the interrupted link is still first in the queue.
        EXPECT_EQ(c.FailedCount(), 0u);
        EXPECT_EQ(c.DoneCount(), 0u);
        ASSERT_EQ(c.ToDoCount(), 12u);
        EXPECT_EQ(c.ToDoItem(0), silent.URL("http", "/p0.html"));
        // Later steps end at once without asking the server.
        const std::size_t accepted = silent.Accepted();
        EXPECT_FALSE(c.CrawlNext().has_value());
        EXPECT_EQ(c.ToDoCount(), 12u);
        if (!ahead) {
            EXPECT_EQ(silent.Accepted(), accepted);
        }
    }
}

TEST(CrawlerStop, StopEndsTheRobotsTxtFetch) {
    test::StallingServer silent;
    std::stop_source source;
    Crawler::Settings s;
    s.timeoutMs = 120000;
    Crawler c(s);
    c.SetStopToken(source.get_token());
    c.Reset();
    c.Initialise("127.0.0.1");
    c.AddURL(silent.URL("http", "/"));
    auto outcome = test::StopDuring(
        source, [&] { return silent.Received() > 0; }, [&] { c.FetchRobots(); });
    ASSERT_TRUE(outcome.stopRequested);
    EXPECT_FALSE(outcome.endedBeforeStop);
    EXPECT_LT(outcome.secondsAfterStop, 5.0);
    // A stopped read leaves no rules behind, and the crawl goes no further.
    EXPECT_FALSE(c.RobotsDecision(silent.URL("http", "/")).has_value());
    EXPECT_FALSE(c.CrawlNext().has_value());
    EXPECT_EQ(c.FailedCount(), 0u);
    // The queued URL stays queued, neither done nor failed.
    EXPECT_EQ(c.ToDoCount(), 1u);
}

} // namespace
} // namespace varnolt
