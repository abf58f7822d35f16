/*
 * Drives LiveSiteCollector against a scripted FakeCrawler and, in two cases, a real nginx server,
 * and checks what a live crawl admits to the project's site map and what it writes to its report.
 * Each LiveFixture gathers the crawler's calls and the fallback fetches in vectors that the tests
 * compare whole. Tests script pages before Make builds the crawler, and Start must return no error
 * before Step is called. Steps run one item at a time, by a time budget or with an unbounded
 * budget, and the last test checks that the step size changes nothing in the result.
 */
#include "collect/LiveSiteCollector.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CollectTestSupport.h"
#include "FakeCrawler.h"
#include "NginxServer.h"
#include "TestPaths.h"

namespace varnolt {
namespace {

using test::FakeCrawler;
using test::FakeEnvironment;
using test::Lines;

// Default start URL, set in the fixture's constructor; tests build most links by appending paths
// to it.
const std::string kSite = "http://example.com/";

// The head always carries keywords "k" and description "d", so only the title and the extra head
// and body text vary; tests compare PageSize against the size of this exact text.
std::string Html(const std::string& title, const std::string& head = "", const std::string& body = "") {
    return "<html><head><title>" + title + "</title>" + head +
           "<meta name=\"keywords\" content=\"k\"><meta name=\"description\" content=\"d\"></head><body>" + body +
           "</body></html>";
}

// A live run over a scripted crawler.
struct LiveFixture {
    DorvaneProject project;
    FakeEnvironment fake;
    // The answer the fake crawler gives for each URL; a URL missing from here fails, as gone.html
    // and x.html do in the tests below.
    std::map<std::string, FakeCrawler::Page> pages;
    // One line per crawler call, such as "AddURL <url>"; the Start test compares the whole
    // sequence.
    std::vector<std::string> calls;
    // Every URL handed to the fallback fetch, in order, whether or not it had an answer.
    std::vector<std::string> fallbackURLs;
    // Answers for the fallback fetch; a URL missing from here makes the fetch throw.
    std::map<std::string, std::string> fallbackPages;
    // Non-owning pointer to the crawler, which the collector owns once Make has run.
    FakeCrawler* crawler = nullptr;
    std::unique_ptr<LiveSiteCollector> live;

    // Robots are off by default, so a crawl makes no FetchRobots call unless a test turns them on.
    LiveFixture() {
        project.SetLiveStartURL(kSite);
        project.SetLiveObeyRobots(false);
    }

    void Page(const std::string& url, const std::string& text, std::vector<std::string> links = {}) {
        // Every scripted page gets the same modification time and an empty last field; a test can
        // overwrite modified afterwards, as the first crawl test does.
        pages[url] = FakeCrawler::Page{text, std::move(links), DateTime::FromCivil(2006, 3, 1, 12, 0, 0), {}};
    }

    LiveSiteCollector& Make() {
        // The raw pointer is taken before the move, because owned is null once it has been moved
        // into the collector.
        auto owned = std::make_unique<FakeCrawler>(pages, calls);
        crawler = owned.get();
        live = std::make_unique<LiveSiteCollector>(project, fake.Make(), std::move(owned),
                                                   [this](const std::string& url) -> std::string {
                                                       fallbackURLs.push_back(url);
                                                       const auto it = fallbackPages.find(url);
                                                       // Throwing is how the fixture models a fallback
                                                       // fetch that fails.
                                                       if (it == fallbackPages.end())
                                                           throw std::runtime_error("no answer");
                                                       return it->second;
                                                   });
        return *live;
    }

    // Starts, crawls to the end and finishes.
    LiveSiteCollector& Crawl() {
        LiveSiteCollector& l = Make();
        EXPECT_FALSE(l.Start().has_value());
        int guard = 0;
        // Step returns true once the run has ended; the guard stops after 10000 steps, so a run
        // that never ends fails the test instead of hanging it.
        while (!l.Step(StepBudget::Items(1)) && ++guard < 10000) {}
        return l;
    }

    SiteMapItemPtr Item(const std::string& url) {
        // FindURL returns 0 when the URL is absent, so Item then gives nullptr.
        const std::int32_t at = project.SiteMap().FindURL(url, true);
        return at ? project.SiteMap().Items(at) : nullptr;
    }
};

TEST(LiveSiteCollectorTest, StartChecksMendTheURLAndSetUpTheCrawlerInOrder) {
    {
        LiveFixture fx;
        // Without a scheme the URL is refused before any crawler call, as the empty calls vector
        // shows.
        fx.project.SetLiveStartURL("example.com");
        const auto error = fx.Make().Start();
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->text, "Enter a full URL (include http://) to start  spidering!");
        EXPECT_EQ(error->title, "Invalid URL");
        EXPECT_EQ(error->severity, MessageSeverity::Error);
        EXPECT_TRUE(fx.calls.empty());
    }
    LiveFixture fx;
    fx.project.SetLiveStartURL("http://www.example.com");
    fx.project.SetLiveObeyRobots(true);
    fx.project.SetLiveMaxURLLength("200");
    fx.project.SetLiveIgnoreDynamic(true);
    // Yields exactly two Avoid calls: the blank middle line is dropped and the spaces around each
    // pattern are trimmed.
    fx.project.SetIgnoreURLs("*a*\r\n   \r\n  *b*  ");
    LiveSiteCollector& live = fx.Make();
    ASSERT_FALSE(live.Start().has_value());
    // Start mends the stored URL by appending the missing slash.
    EXPECT_EQ(fx.project.LiveStartURL(), "http://www.example.com/");
    EXPECT_EQ(fx.calls, (std::vector<std::string>{"MaxURLLength 200", "IgnoreDynamic 1", "Reset", "SetStopToken",
                                                  "Initialise example.com", "Avoid *a*", "Avoid *b*",
                                                  "AddURL http://www.example.com/", "FetchRobots"}));
    const auto lines = Lines(live.GetReport().PlainText());
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[1], "Starting at URL: http://www.example.com/");
    EXPECT_EQ(lines[4], "Fetching robots.txt...");
    EXPECT_EQ(live.Progress().progress, "Fetching robots.txt...");
    // One known URL at this point: the start page itself.
    EXPECT_EQ(live.Progress().remaining, "Known URLs Left to Spider: 1");
    EXPECT_EQ(live.Progress().timeRemaining, "Approximate Time Remaining:  Calculating...");
}

TEST(LiveSiteCollectorTest, ItemsRememberTheFirstPageThatLinkedThem) {
    LiveFixture fx;
    // about.html is linked from both Home and a.html, and deep/ from both a.html and about; each
    // item must keep the first page that linked it.
    fx.Page(kSite, Html("Home"), {kSite + "a.html", kSite + "about", kSite + "file.zip"});
    fx.Page(kSite + "a.html", Html("A"), {kSite + "about", kSite + "deep/"});
    fx.Page(kSite + "about", Html("About"), {kSite + "deep/"});
    fx.Page(kSite + "deep/", Html("Deep"));
    fx.Page(kSite + "file.zip", "PK");
    // This old modification time is not kept: the item's LastMod below shows the environment's day
    // instead, while Home keeps its own scripted date.
    fx.pages[kSite + "about"].modified = DateTime::FromCivil(1979, 12, 31);
    LiveSiteCollector& live = fx.Crawl();

    // Four items, while admitted counts five: file.zip is counted but left out for its extension.
    ASSERT_EQ(fx.project.SiteMap().Count(), 4);
    EXPECT_EQ(fx.Item(kSite)->LinkFoundOn(), "User Specified Start Page!");
    EXPECT_EQ(fx.Item(kSite + "a.html")->LinkFoundOn(), kSite);
    EXPECT_EQ(fx.Item(kSite + "about")->LinkFoundOn(), kSite);
    EXPECT_EQ(fx.Item(kSite + "deep/")->LinkFoundOn(), kSite + "a.html");
    const auto home = fx.Item(kSite);
    EXPECT_EQ(home->Status(), "OK!");
    // A live item gets priority 5 and weekly change frequency here, where the local collector
    // gives priority 0.
    EXPECT_EQ(home->Priority(), 5);
    EXPECT_EQ(home->ChangeFreq(), "Weekly");
    EXPECT_EQ(home->LastMod(), "2006-03-01");
    EXPECT_EQ(home->PageSize(), static_cast<std::int32_t>(Html("Home").size()));
    EXPECT_EQ(home->Keywords(), "k");
    EXPECT_EQ(fx.Item(kSite + "about")->LastMod(), "2026-12-13");

    const auto& n = live.Counters();
    EXPECT_EQ(n.admitted, 5);
    EXPECT_EQ(n.invalidExtensions, 1);
    EXPECT_EQ(live.InvalidExtensionList().PlainText(), kSite + "file.zip\r\nLinked On: " + kSite + "\r\n\r\n");
    const std::string report = live.GetReport().PlainText();
    EXPECT_NE(report.find("5 total pages were spidered!"), std::string::npos);
    EXPECT_NE(report.find("1 items were ignored due to invalid extensions!"), std::string::npos);
    // Each summary is framed by two rules of 150 dashes.
    EXPECT_NE(report.find("Invalid Extensions Summary:\r\n" + std::string(150, '-') + "\r\n" + kSite +
                          "file.zip\r\nLinked On: " + kSite + "\r\n\r\n\r\n" + std::string(150, '-')),
              std::string::npos);
}

TEST(LiveSiteCollectorTest, QueuedURLsOffTheSiteLeaveTheQueue) {
    struct Case {
        std::string start;
        std::string link;
        bool kept;
    };
    for (const Case& c : {Case{"http://example.com/", "http://www.example.com/w.html", true},
                          Case{"http://www.example.com/", "http://example.com/w.html", true},
                          Case{"http://example.com/", "http://EXAMPLE.com/w.html", true},
                          Case{"http://example.com/", "http://shop.example.com/w.html", false},
                          Case{"http://example.com/", "https://example.com/w.html", true},
                          Case{"https://example.com/", "https://example.com/w.html", true},
                          Case{"https://example.com/", "https://www.example.com/w.html", true},
                          Case{"https://example.com/", "https://other.example.com/w.html", false}}) {
        LiveFixture fx;
        fx.project.SetLiveStartURL(c.start);
        fx.Page(c.start, Html("Home"), {c.link});
        fx.Page(c.link, Html("W"));
        fx.Crawl();
        EXPECT_EQ(fx.Item(c.link) != nullptr, c.kept) << c.start << " -> " << c.link;
        if (c.kept && fx.Item(c.link)) {
            EXPECT_EQ(fx.Item(c.link)->LinkFoundOn(), c.start);
        }
    }
}

TEST(LiveSiteCollectorTest, ImageMapLinksAreQueuedOnTheSameHostOnly) {
    LiveFixture fx;
    // Area hrefs are read in either case and resolved against the page's folder, so sub/x.html
    // becomes pages/sub/x.html; the www area is not queued because its host differs from the start
    // host.
    const std::string map = "<map><area shape=\"rect\" href=\"/map.html\"><area href=\"sub/x.html\">"
                            "<AREA HREF=\"http://www.example.com/www.html\"><area href=\"/a.html\"></map>";
    fx.Page(kSite + "pages/home.html", Html("Home", "", map), {kSite + "a.html"});
    fx.project.SetLiveStartURL(kSite + "pages/home.html");
    fx.Page(kSite + "map.html", Html("Map"));
    fx.Page(kSite + "pages/sub/x.html", Html("X"));
    fx.Page(kSite + "a.html", Html("A"));
    fx.Page("http://www.example.com/www.html", Html("W"));
    fx.Crawl();
    // Home, map.html, pages/sub/x.html and a.html.
    EXPECT_EQ(fx.project.SiteMap().Count(), 4);
    ASSERT_TRUE(fx.Item(kSite + "map.html"));
    EXPECT_EQ(fx.Item(kSite + "map.html")->LinkFoundOn(), kSite + "pages/home.html");
    EXPECT_TRUE(fx.Item(kSite + "pages/sub/x.html"));
    EXPECT_FALSE(fx.Item("http://www.example.com/www.html"));
    // The crawler's own link to a.html was queued first; the area link added nothing.
    int adds = 0;
    // Counts how often a.html was handed to the crawler from the image map.
    for (const auto& call : fx.calls) adds += call == "AddURL " + kSite + "a.html";
    EXPECT_EQ(adds, 0);
}

TEST(LiveSiteCollectorTest, FailuresAreListedWithThePageThatLinkedThem) {
    LiveFixture fx;
    // gone.html and gone2.html have no scripted answer, so both fail.
    fx.Page(kSite, Html("Home"), {kSite + "gone.html", kSite + "a.html"});
    fx.Page(kSite + "a.html", Html("A"), {kSite + "gone2.html", kSite + "b.html"});
    fx.Page(kSite + "b.html", Html("B"));
    LiveSiteCollector& live = fx.Crawl();
    // One entry per failure, naming the page that linked it, in the order the failures happened.
    EXPECT_EQ(live.FailureSources(), (std::vector<std::string>{kSite, kSite + "a.html"}));
    EXPECT_EQ(live.Counters().failed, 2);
    EXPECT_EQ(fx.Item(kSite + "b.html")->LinkFoundOn(), kSite + "a.html");
    const std::string report = live.GetReport().PlainText();
    const std::string dashes(150, '-');
    EXPECT_NE(report.find("2 items returned an error when spidering!"), std::string::npos);
    EXPECT_NE(report.find("Spider Errors Summary: (Including URLs that exceeded Max Length)\r\n" + dashes + "\r\n" +
                          kSite + "gone.html\r\nLinked on: " + kSite + "\r\n" + kSite +
                          "gone2.html\r\nLinked on: " + kSite + "a.html\r\n\r\n" + dashes + "\r\n"),
              std::string::npos);
}

TEST(LiveSiteCollectorTest, AStepWhereEveryURLFailsAddsNoSecondItem) {
    LiveFixture fx;
    fx.Page(kSite, Html("Home"), {kSite + "x.html", kSite + "y.html"});
    LiveSiteCollector& live = fx.Crawl();
    // Only the start page is admitted; both linked pages fail.
    EXPECT_EQ(fx.project.SiteMap().Count(), 1);
    EXPECT_EQ(live.PagesFetched(), 1);
    // Both failed in one step; each names the page that linked it.
    EXPECT_EQ(live.FailureSources(), (std::vector<std::string>{kSite, kSite}));
}

TEST(LiveSiteCollectorTest, URLsWithLineBreaksOrSpacesEnterTheSiteMapEncoded) {
    LiveFixture fx;
    // The raw newline and space must become %0A and %20 in the stored URLs.
    fx.Page(kSite, Html("Home"), {kSite + "a\nb.html", kSite + "c d.html"});
    fx.Page(kSite + "a\nb.html", Html("AB"));
    fx.Page(kSite + "c d.html", Html("CD"));
    fx.Crawl();
    std::vector<std::string> urls;
    for (const auto& item : fx.project.SiteMap().All()) urls.emplace_back(item->URL());
    EXPECT_EQ(urls, (std::vector<std::string>{kSite, kSite + "a%0Ab.html", kSite + "c%20d.html"}));
}

TEST(LiveSiteCollectorTest, IgnoreNoindexAndNotFoundTitles) {
    LiveFixture fx;
    // A single pattern that matches private.html only.
    fx.project.SetIgnoreURLs("*private*");
    fx.Page(kSite, Html("Home"),
            {kSite + "private.html", kSite + "hidden.html", kSite + "e1.html", kSite + "e2.html", kSite + "e3.html"});
    fx.Page(kSite + "private.html", Html("P"));
    fx.Page(kSite + "hidden.html", Html("H", "<meta name=\"robots\" content=\"NOINDEX, follow\">"),
            {kSite + "behind.html"});
    fx.Page(kSite + "behind.html", Html("Behind"));
    fx.Page(kSite + "e1.html", Html("404 Error - File not found"));
    fx.Page(kSite + "e2.html", Html("The page cannot be displayed"));
    fx.Page(kSite + "e3.html", Html("Error"));
    // Trace: private.html is ignored by the pattern, hidden.html is kept out by its noindex tag
    // while its links are still followed, and all three error pages are admitted, so newURLs is 5
    // (Home, behind, e1, e2, e3).
    LiveSiteCollector& live = fx.Crawl();
    EXPECT_FALSE(fx.Item(kSite + "private.html"));
    EXPECT_FALSE(fx.Item(kSite + "hidden.html"));
    EXPECT_TRUE(fx.Item(kSite + "behind.html"));
    const auto& n = live.Counters();
    EXPECT_EQ(n.ignored, 1);
    EXPECT_EQ(n.admitted, 7);
    EXPECT_EQ(n.newURLs, 5);
    const std::string report = live.GetReport().PlainText();
    const std::string dashes(150, '-');
    // Only e1 and e2 are listed as 404 pages; the bare title "Error" on e3 is not enough.
    EXPECT_NE(report.find("404 Errors Summary:\r\n" + dashes + "\r\n" + kSite + "e1.html\r\nLinked On: " + kSite +
                          "\r\n\r\n" + kSite + "e2.html\r\nLinked On: " + kSite + "\r\n\r\n" + dashes + "\r\n\r\n\r\n"),
              std::string::npos);
    EXPECT_EQ(report.find("e3.html\r\nLinked On"), std::string::npos);
}

TEST(LiveSiteCollectorTest, BadRequestAnswersAreFetchedAgainOnce) {
    LiveFixture fx;
    // A body with this heading triggers a single fallback fetch for that URL.
    fx.Page(kSite, "<h1>Bad Request</h1>", {kSite + "b.html"});
    fx.Page(kSite + "b.html", "<h1>Bad Request</h1>");
    fx.fallbackPages[kSite] = Html("Real home");
    fx.Crawl();
    // The fallback for b.html has no answer and throws; the item is still added, empty.
    EXPECT_EQ(fx.fallbackURLs, (std::vector<std::string>{kSite, kSite + "b.html"}));
    EXPECT_EQ(fx.Item(kSite)->Title(), "Real home");
    // The second fetch failed: an empty page with empty tags.
    EXPECT_EQ(fx.Item(kSite + "b.html")->Title(), "");
    EXPECT_EQ(fx.Item(kSite + "b.html")->PageSize(), 0);
}

TEST(LiveSiteCollectorTest, StopEndsTheCrawlAtTheNextTickKeepingThePages) {
    LiveFixture fx;
    std::vector<std::string> links;
    for (int i = 0; i < 20; ++i) links.push_back(kSite + "p" + std::to_string(i) + ".html");
    fx.Page(kSite, Html("Home"), links);
    for (const auto& link : links) fx.Page(link, Html("P"));
    LiveSiteCollector& live = fx.Make();
    ASSERT_FALSE(live.Start().has_value());
    // Three one-item steps add three items; the Count check below shows that the steps after the
    // stop add none.
    for (int i = 0; i < 3; ++i) ASSERT_FALSE(live.Step(StepBudget::Items(1)));
    live.RequestStop();
    int guard = 0;
    // After RequestStop the next step ends the run; the guard of 100 only stops the loop from
    // hanging.
    while (!live.Step(StepBudget::Items(1)) && ++guard < 100) {}
    EXPECT_EQ(fx.project.SiteMap().Count(), 3);
    const std::string report = live.GetReport().PlainText();
    const std::size_t clicked = report.find("User Clicked Stop!\r\nStop Complete!\r\n");
    EXPECT_NE(clicked, std::string::npos);
    EXPECT_LT(clicked, report.find("Collection Summary:"));
    // A stopped run still marks the project as changed.
    EXPECT_TRUE(fx.project.Dirty());
}

TEST(LiveSiteCollectorTest, EstimateWaitsFor31PagesThenChangesAtMostOnceASecond) {
    LiveFixture fx;
    std::vector<std::string> links;
    for (int i = 0; i < 60; ++i) links.push_back(kSite + "p" + std::to_string(i) + ".html");
    fx.Page(kSite, Html("Home"), links);
    for (const auto& link : links) fx.Page(link, Html("P"));
    // Start reads this time; every step below advances it by one second.
    fx.fake.seconds = 500;
    LiveSiteCollector& live = fx.Make();
    ASSERT_FALSE(live.Start().has_value());
    for (int i = 1; i <= 30; ++i) {
        fx.fake.seconds += 1;
        ASSERT_FALSE(live.Step(StepBudget::Items(1)));
        EXPECT_EQ(live.Progress().timeRemaining, "Approximate Time Remaining:  Calculating...");
    }
    EXPECT_EQ(live.Progress().collected, "URLs Collected So Far: 30");
    // Sixty links plus Home, less the 30 pages already fetched, leaves 31.
    EXPECT_EQ(live.Progress().remaining, "Known URLs Left to Spider: 31");
    // Page 31 after 62 s: 62 / 31 x 30 left = 60 s.
    fx.fake.seconds = 562;
    ASSERT_FALSE(live.Step(StepBudget::Items(1)));
    EXPECT_EQ(live.Progress().timeRemaining, "Approximate Time Remaining:  1 Minutes, 0 Seconds\r\n");
    // Under a second later the estimate is not computed again, so the text stays the same.
    fx.fake.seconds = 562.9;
    ASSERT_FALSE(live.Step(StepBudget::Items(1)));
    EXPECT_EQ(live.Progress().timeRemaining, "Approximate Time Remaining:  1 Minutes, 0 Seconds\r\n");
    // Past midnight the clock starts over: the measure restarts one second ago.
    fx.fake.seconds = 3;
    ASSERT_FALSE(live.Step(StepBudget::Items(1)));
    EXPECT_EQ(live.Progress().timeRemaining, "Approximate Time Remaining:  0 Minutes, 1 Seconds\r\n");
}

TEST(LiveSiteCollectorTest, CaseSensitiveChoiceDecidesTheDuplicatePass) {
    // Site map with both A.html and a.html: three items when case matters, two when it does not,
    // with the second counted as a duplicate.
    for (const bool caseSensitive : {false, true}) {
        LiveFixture fx;
        fx.project.SetLiveCaseSensitive(caseSensitive);
        fx.Page(kSite, Html("Home"), {kSite + "A.html", kSite + "a.html"});
        fx.Page(kSite + "A.html", Html("A"));
        fx.Page(kSite + "a.html", Html("a"));
        LiveSiteCollector& live = fx.Crawl();
        EXPECT_EQ(fx.project.SiteMap().Count(), caseSensitive ? 3 : 2);
        EXPECT_EQ(live.Counters().duplicates, caseSensitive ? 0 : 1);
    }
}

// The fixture site of tests/data/collect/site served by a real nginx.
struct ServedSite {
    test::NginxServer web;
    ServedSite()
        : web([] {
              test::NginxServer::Options o;
              o.root = test::DataDir() / "collect" / "site";
              o.serverConfig = "location = /old { return 301 /new.html; }";
              return o;
          }()) {}
};

TEST(LiveSiteCollectorTest, CrawlsARealSiteWithRobotsNoindexMapsRedirectsAndCharsets) {
    ServedSite site;
    const std::string root = site.web.URL("/");
    DorvaneProject project;
    project.SetLiveStartURL(site.web.URL("")); // bare host: "/" is appended
    FakeEnvironment fake;
    // No crawler is passed here, so the collector fetches over the network from the nginx server.
    LiveSiteCollector live(project, fake.Make());
    ASSERT_FALSE(live.Start().has_value());
    EXPECT_EQ(project.LiveStartURL(), root);
    int guard = 0;
    // StepBudget{} sets no limit, so one step may run the whole crawl; the guard still caps the
    // loop at 1000 steps.
    while (!live.Step(StepBudget{}) && ++guard < 1000) {}

    auto item = [&](const std::string& path) -> SiteMapItemPtr {
        const std::int32_t at = project.SiteMap().FindURL(root + path, true);
        return at ? project.SiteMap().Items(at) : nullptr;
    };
    ASSERT_TRUE(item(""));
    EXPECT_EQ(item("")->Title(), "Home");
    EXPECT_EQ(item("")->LinkFoundOn(), "User Specified Start Page!");
    EXPECT_EQ(item("")->Description(), "The home page.");
    ASSERT_TRUE(item("a.html"));
    EXPECT_EQ(item("a.html")->LinkFoundOn(), root);
    ASSERT_TRUE(item("sub/"));
    EXPECT_EQ(item("sub/deep.htm")->LinkFoundOn(), root + "sub/");
    ASSERT_TRUE(item("mapped.html"));
    EXPECT_EQ(item("mapped.html")->LinkFoundOn(), root);
    ASSERT_TRUE(item("latin1.html"));
    // The title of latin1.html is stored as the UTF-8 bytes checked here.
    EXPECT_EQ(item("latin1.html")->Title(), "Caf\xC3\xA9");
    ASSERT_TRUE(item("behind.html"));
    EXPECT_EQ(item("behind.html")->LinkFoundOn(), root + "noindex.html");
    // /old answers with a redirect to /new.html: one item, under the target.
    EXPECT_FALSE(item("old"));
    ASSERT_TRUE(item("new.html"));
    EXPECT_EQ(item("new.html")->Title(), "New place");
    EXPECT_FALSE(item("noindex.html"));
    EXPECT_FALSE(item("private/p.html"));
    EXPECT_FALSE(item("file.zip"));
    EXPECT_FALSE(item("missing.html"));
    // A YYYY-MM-DD date is ten characters.
    EXPECT_EQ(item("")->LastMod().size(), 10u);

    const std::string report = live.GetReport().PlainText();
    EXPECT_NE(report.find("Fetching robots.txt...\r\n"), std::string::npos);
    EXPECT_NE(report.find(root + "missing.html\r\nLinked on: " + root + "\r\n"), std::string::npos);
    EXPECT_NE(report.find(root + "private/p.html\r\nLinked on: " + root + "\r\n"), std::string::npos);
    EXPECT_NE(report.find("Invalid Extensions Summary:"), std::string::npos);
    EXPECT_NE(report.find(root + "file.zip\r\nLinked On: " + root), std::string::npos);
    EXPECT_NE(report.find("404 Errors Summary:"), std::string::npos);
    EXPECT_NE(report.find(root + "sub/deep.htm\r\nLinked On: " + root + "sub/"), std::string::npos);
    EXPECT_NE(report.find("2 items returned an error when spidering!"), std::string::npos);
    // A link to another host is neither fetched nor reported.
    EXPECT_EQ(report.find("elsewhere.invalid"), std::string::npos);
    // With robots obeyed, the disallowed page is never requested from the server at all.
    for (const auto& path : site.web.RequestedPaths()) EXPECT_NE(path, "/private/p.html");
}

TEST(LiveSiteCollectorTest, RobotsCanBeIgnoredAndIgnorePatternsKeepPagesOut) {
    ServedSite site;
    DorvaneProject project;
    project.SetLiveStartURL(site.web.URL("/"));
    project.SetLiveObeyRobots(false);
    project.SetIgnoreURLs("*/sub/*");
    FakeEnvironment fake;
    LiveSiteCollector live(project, fake.Make());
    ASSERT_FALSE(live.Start().has_value());
    // The budget is time-based, 50 ms per step, and this loop has no guard.
    while (!live.Step(StepBudget::For(std::chrono::milliseconds(50)))) {}
    EXPECT_NE(project.SiteMap().FindURL(site.web.URL("/private/p.html"), true), 0);
    EXPECT_EQ(project.SiteMap().FindURL(site.web.URL("/sub/"), true), 0);
    EXPECT_EQ(live.GetReport().PlainText().find("Fetching robots.txt..."), std::string::npos);
}

TEST(LiveSiteCollectorTest, OnePageAStepAndOneBigStepGiveTheSameRun) {
    std::string reports[2];
    std::vector<std::string> maps[2];
    std::vector<std::int64_t> counters[2];
    for (int k = 0; k < 2; ++k) {
        LiveFixture fx;
        std::vector<std::string> links;
        // Every seventh link (0, 7, 14, 21) ends in .zip, which gives four invalid extensions.
        for (int i = 0; i < 25; ++i) links.push_back(kSite + "p" + std::to_string(i) + (i % 7 ? ".html" : ".zip"));
        links.push_back(kSite + "gone.html");
        // P1.html matches p1.html only when case is ignored, which is the default, so it counts as
        // the one duplicate.
        links.push_back(kSite + "P1.html");
        fx.Page(kSite, Html("Home"), links);
        // Titles are empty where i % 3 == 0; leaving out the zips at 0 and 21 gives the seven
        // missing titles (3, 6, 9, 12, 15, 18, 24).
        for (int i = 0; i < 25; ++i) fx.Page(links[static_cast<std::size_t>(i)], Html(i % 3 ? "P" : ""), {kSite});
        fx.Page(kSite + "P1.html", Html("Upper"));
        LiveSiteCollector& live = fx.Make();
        ASSERT_FALSE(live.Start().has_value());
        if (k == 0) {
            int guard = 0;
            while (!live.Step(StepBudget::Items(1)) && ++guard < 10000) {}
            // Proves that the one-item budget really split the run into many steps.
            EXPECT_GT(guard, 40);
        } else {
            // An unbounded budget finishes the whole run in its first step.
            EXPECT_TRUE(live.Step(StepBudget{}));
        }
        for (const auto& item : fx.project.SiteMap().All())
            maps[k].push_back(std::string(item->URL()) + " " + std::string(item->LinkFoundOn()));
        const RunCounters& n = live.Counters();
        counters[k] = {n.admitted, n.newURLs, n.duplicates, n.ignored, n.invalidExtensions, n.failed, n.missingTitle};
        reports[k] = live.GetReport().PlainText();
        EXPECT_TRUE(live.Progress().finished);
        EXPECT_EQ(live.Progress().failed, 1);
    }
    // newURLs 22 is Home plus the 21 non-zip p pages; gone.html is the one failure.
    EXPECT_EQ(counters[0], (std::vector<std::int64_t>{27, 22, 1, 0, 4, 1, 7}));
    EXPECT_EQ(maps[0], maps[1]);
    EXPECT_EQ(counters[0], counters[1]);
    EXPECT_EQ(reports[0], reports[1]);
}

} // namespace
} // namespace varnolt
