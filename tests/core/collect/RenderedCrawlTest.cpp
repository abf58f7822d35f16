// Crawls of a single-page application (tests/data/render/spa) served by a
// real nginx, whose routes all answer with the same empty shell: a plain
// crawl sees the shell, a rendered one (the helper program varnolt-render,
// Qt WebEngine) sees what the scripts build.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "CollectTestSupport.h"
#include "NginxServer.h"
#include "ProcessTree.h"
#include "ScopedEnv.h"
#include "SpaSite.h"
#include "StopDuring.h"
#include "TestPaths.h"
#include "collect/Crawler.h"
#include "collect/LiveSiteCollector.h"
#include "collect/TagSync.h"

namespace varnolt {
namespace {

using Clock = std::chrono::steady_clock;

// Waits (bounded) until cond holds.
bool WaitFor(const std::function<bool()>& cond, std::chrono::seconds within = std::chrono::seconds(20)) {
    // Polls every 20 ms against a steady-clock deadline. It returns false only once the deadline
    // has passed with cond still false, so callers can check or skip on the result.
    const auto until = Clock::now() + within;
    while (!cond()) {
        if (Clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The running varnolt-render helpers below this test.
std::vector<pid_t> Renderers() { return test::DescendantsWith(getpid(), test::RenderPath().string()); }

// The browser's page processes: forked by its zygotes, whose command line
// they keep.
std::vector<pid_t> PageProcesses() {
    // Collects the QtWebEngineProcess descendants of each zygote below this process, finding page
    // processes through the zygote that forked them.
    std::vector<pid_t> pages;
    for (pid_t zygote : test::DescendantsWith(getpid(), "--type=zygote")) {
        for (pid_t pid : test::DescendantsWith(zygote, "QtWebEngineProcess")) pages.push_back(pid);
    }
    return pages;
}

// Each test gets a fresh nginx serving the single-page app, and TearDown checks that no renderer
// helper is left running.
class RenderedCrawlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a built helper the whole fixture is skipped. web_ is optional, so the server
        // starts only after this check.
        if (test::RenderPath().empty()) GTEST_SKIP() << "varnolt-render was not built (no Qt WebEngine)";
        web_.emplace(test::SinglePageAppSite());
        site_ = web_->URL("/");
    }

    // TearDown allows up to 10 s, so a renderer still shutting down when the test body returns
    // does not fail the check.
    void TearDown() override {
        // Nothing of a renderer outlives its crawl.
        EXPECT_TRUE(WaitFor([] { return Renderers().empty(); }, std::chrono::seconds(10)));
    }

    // Builds settings that use the built helper as the program, with the given per-page time-out
    // in milliseconds.
    RenderSettings Settings(long timeoutMs) const {
        RenderSettings s;
        s.program = test::RenderPath();
        s.pageTimeoutMs = timeoutMs;
        return s;
    }

    // True if nginx logged a request for exactly this path. The kill and stop tests use it to time
    // their action to a point in a page's loading.
    bool Requested(const std::string& path) const {
        const std::vector<std::string> paths = web_->RequestedPaths();
        return std::find(paths.begin(), paths.end(), path) != paths.end();
    }

    std::optional<test::NginxServer> web_;
    std::string site_;
    // Set for the fixture's lifetime, starting at construction before SetUp, so code that reads
    // VARNOLT_RENDER sees the built helper's path.
    test::ScopedEnv renderer_{"VARNOLT_RENDER", test::RenderPath().string()};
};

// Start must return no value. The collector then steps one item at a time until Step reports the
// end. The 10000-step guard keeps a stuck collector from hanging the test, and Finished confirms a
// real end.
void RunToEnd(LiveSiteCollector& live) {
    ASSERT_FALSE(live.Start().has_value());
    for (int guard = 0; guard < 10000 && !live.Step(StepBudget::Items(1)); ++guard) {}
    ASSERT_TRUE(live.Finished());
}

// Crawls the same site twice. The plain crawl finds only the shell page. The rendered crawl maps
// the pages the scripts build and records render failures in the spider, the progress line and the
// report.
TEST_F(RenderedCrawlTest, PlainCrawlSeesTheShellAndRenderedCrawlMapsWhatTheScriptsBuild) {
    test::FakeEnvironment fake;
    DorvaneProject plain;
    plain.SetLiveStartURL(site_);
    {
        LiveSiteCollector live(plain, fake.Make());
        RunToEnd(live);
    }
    ASSERT_EQ(plain.SiteMap().Count(), 1);
    // "Loading…" is the shell's own title, which every route serves before any script runs.
    EXPECT_EQ(plain.SiteMap().Items(1)->Title(), "Loading…");

    DorvaneProject project;
    project.SetLiveStartURL(site_);
    project.SetLiveRenderJavaScript(true);
    // The time-out is given as text in seconds. A value of 5 makes /stuck fail with the "after 5
    // s" reason checked below.
    project.SetLiveRenderTimeout("5");
    LiveSiteCollector live(project, fake.Make());
    RunToEnd(live);

    struct Seen {
        std::string title, description, foundOn;
        bool operator==(const Seen&) const = default;
    };
    std::map<std::string, Seen> items;
    // Keying by URL makes the check independent of crawl order. foundOn is the page the link was
    // found on, with the start page marked as user specified.
    for (const auto& item : project.SiteMap().All())
        items[std::string(item->URL())] = {std::string(item->Title()), std::string(item->Description()),
                                           std::string(item->LinkFoundOn())};
    const std::map<std::string, Seen> expected = {
        {site_, {"Fixture Shop - Home", "Lamps and chairs from the fixture shop.", "User Specified Start Page!"}},
        {site_ + "products", {"All Products", "Every product of the shop.", site_}},
        // Linked only once a second data file came in.
        {site_ + "products/lamp", {"Desk Lamp", "A lamp for the desk.", site_ + "products"}},
        {site_ + "products/chair", {"Reading Chair", "A chair to read in.", site_ + "products"}},
        {site_ + "about", {"About the Shop", "Who runs the shop.", site_}},
        {site_ + "contact", {"Contact Us", "How to reach the shop.", site_}},
        // The noindex page is left out, but its links are followed.
        {site_ + "products/sale", {"Staff Sale", "Reduced for staff.", site_ + "private"}},
    };
    // The size is checked first, so any page beyond the seven expected also fails the test.
    EXPECT_EQ(items.size(), expected.size());
    for (const auto& [url, seen] : expected) {
        ASSERT_TRUE(items.count(url)) << url;
        EXPECT_EQ(items[url], seen) << url;
    }
    // /moved sends the browser to /about by script: no page of its own.
    EXPECT_FALSE(items.count(site_ + "moved"));

    // Maps each failed item by URL to its reason and to whether the failure came from the
    // renderer.
    std::map<std::string, std::pair<std::string, bool>> failed; // URL -> (reason, in renderer)
    const SpiderCrawler& spider = live.Spider();
    for (std::size_t i = 0; i < spider.FailedCount(); ++i)
        failed[spider.FailedItem(i)] = {spider.FailedReason(i), spider.FailedInRenderer(i)};
    // Three failures: /stuck and /broken in the renderer, and /members blocked before any request.
    ASSERT_EQ(failed.size(), 3u);
    EXPECT_EQ(failed[site_ + "stuck"],
              std::make_pair(std::string("Time-out: the page was still busy after 5 s"), true));
    // Only the start of the /broken reason is compared: rfind at position 0 tests for a prefix,
    // since the message continues with a script location after "app.js:".
    EXPECT_EQ(
        failed[site_ + "broken"].first.rfind("Script error page: Uncaught (in promise) Error: the data of /broken "
                                             "is damaged (" +
                                                 site_ + "assets/app.js:",
                                             0),
        0u)
        << failed[site_ + "broken"].first;
    EXPECT_TRUE(failed[site_ + "broken"].second);
    // robots.txt is obeyed as in a plain crawl: the page is never asked for.
    EXPECT_EQ(failed[site_ + "members"], std::make_pair(std::string("Blocked by robots.txt"), false));
    EXPECT_FALSE(Requested("/members"));
    // RenderFailureCount counts only renderer failures, so the robots.txt block is not among the
    // 2, and the progress line reports the same 2.
    EXPECT_EQ(spider.RenderFailureCount(), 2u);
    EXPECT_EQ(live.Progress().mode, "JavaScript rendering, 4 pages at once, 2 failed to render");

    // Images, fonts and media are never fetched.
    for (const std::string& path : web_->RequestedPaths()) {
        // Checks every logged path by extension: a .png, .woff2 or .mp4 request would mean the
        // renderer fetched that resource.
        EXPECT_EQ(path.find(".png"), std::string::npos) << path;
        EXPECT_EQ(path.find(".woff2"), std::string::npos) << path;
        EXPECT_EQ(path.find(".mp4"), std::string::npos) << path;
    }

    // The report is checked by substrings. Its lines are joined with CRLF, and the error summary
    // starts with a rule of 150 dashes.
    const std::string report = live.GetReport().PlainText();
    for (const std::string& line :
         {std::string("Rendering JavaScript: 4 pages at once, done after 500 ms without requests, at most 5 s a page."),
          std::string("Pages were rendered with JavaScript: 2 pages failed to render."),
          "Render Errors Summary:\r\n" + std::string(150, '-') + "\r\n" + site_ +
              "stuck\r\nReason: Time-out: the page was still busy after 5 s\r\n" + site_ +
              "broken\r\nReason: Script error page: "}) {
        EXPECT_NE(report.find(line), std::string::npos) << line << "\n---\n" << report;
    }
}

// Kills the only renderer mid-crawl. The test expects a page to fail as crashed, a new helper to
// take over, and the queue to drain.
TEST_F(RenderedCrawlTest, KilledRendererIsReplacedAndTheCrawlCompletes) {
    Crawler crawler;
    crawler.Reset();
    crawler.SetRendering(Settings(5000));
    crawler.Initialise("127.0.0.1");
    crawler.AddURL(site_);
    // The first CrawlNext renders the start page and leaves exactly one helper running; its pid is
    // kept for the kill.
    ASSERT_TRUE(crawler.CrawlNext().has_value());
    const std::vector<pid_t> first = Renderers();
    ASSERT_EQ(first.size(), 1u);

    // Killed while the pages after the start page are being rendered.
    std::thread killer([&] {
        // Waiting for /products times the kill to after the start page's links were queued. If
        // that request never comes, no kill happens and the crash count below stays 0.
        if (WaitFor([&] { return Requested("/products"); })) kill(first[0], SIGKILL);
    });
    std::vector<std::string> pages;
    while (std::optional<std::string> text = crawler.CrawlNext()) pages.push_back(crawler.LastURL());
    killer.join();

    // An empty queue shows the crawl went on after the crash instead of stopping there.
    EXPECT_EQ(crawler.ToDoCount(), 0u);
    std::size_t crashed = 0;
    for (std::size_t i = 0; i < crawler.FailedCount(); ++i) {
        const std::string& reason = crawler.FailedReason(i);
        if (reason == "Crashed renderer: varnolt-render was killed by signal 9 (Killed)") {
            ++crashed;
            EXPECT_TRUE(crawler.FailedInRenderer(i));
        }
    }
    EXPECT_GE(crashed, 1u);
    // A new renderer took over: later pages were rendered (their links found).
    EXPECT_TRUE(std::find(pages.begin(), pages.end(), site_ + "products/sale") != pages.end() ||
                std::find(pages.begin(), pages.end(), site_ + "products/lamp") != pages.end());
    // Still exactly one helper, with a different pid: the killed one was replaced, not joined by a
    // second.
    const std::vector<pid_t> now = Renderers();
    ASSERT_EQ(now.size(), 1u);
    EXPECT_NE(now[0], first[0]);
}

// Kills the browser's page processes rather than the helper while /stuck is loading. The page must
// fail as crashed well before its 30 s time-out.
TEST_F(RenderedCrawlTest, PageWhoseBrowserProcessDiesFailsAsCrashed) {
    Crawler crawler;
    crawler.Reset();
    crawler.SetRendering(Settings(30000));
    crawler.Initialise("127.0.0.1");
    crawler.AddURL(site_ + "stuck");
    std::thread killer([&] {
        // /stuck is the only page queued, so this request comes from its loading. Without that
        // request no kill happens and the checks below fail.
        if (!WaitFor([&] { return Requested("/data/news.json"); })) return;
        for (pid_t pid : PageProcesses()) kill(pid, SIGKILL);
    });
    const auto started = Clock::now();
    // CrawlNext returns no value for a page that failed.
    EXPECT_FALSE(crawler.CrawlNext().has_value());
    killer.join();
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(20)); // not the 30 s time-out
    ASSERT_EQ(crawler.FailedCount(), 1u);
    EXPECT_EQ(crawler.FailedReason(0), "Crashed renderer: the page's process was killed");
    EXPECT_TRUE(crawler.FailedInRenderer(0));
}

TEST_F(RenderedCrawlTest, StopWhileRenderingEndsAtOnceAndEndsTheRenderer) {
    std::stop_source stop;
    Crawler crawler;
    crawler.Reset();
    crawler.SetStopToken(stop.get_token());
    crawler.SetRendering(Settings(60000));
    crawler.Initialise("127.0.0.1");
    crawler.AddURL(site_ + "stuck");
    std::optional<std::string> text;
    // StopDuring requests the stop once news.json is asked for, runs CrawlNext, and measures how
    // long it takes to return after the stop.
    const test::StopOutcome outcome = test::StopDuring(
        stop, [&] { return Requested("/data/news.json"); }, [&] { text = crawler.CrawlNext(); });
    ASSERT_TRUE(outcome.stopRequested);
    EXPECT_FALSE(outcome.endedBeforeStop);
    // Under 2 s, against a 60 s page time-out, shows that the stop cut the render short.
    EXPECT_LT(outcome.secondsAfterStop, 2.0);
    // No text comes back, as with a failure; the counts below tell a stop apart from a failure.
    EXPECT_FALSE(text.has_value());
    // Not a failure of the page: it stays first in the queue.
    EXPECT_EQ(crawler.FailedCount(), 0u);
    EXPECT_EQ(crawler.ToDoCount(), 1u);
    // The stop reaches the renderer and its browser processes, crawler or not.
    EXPECT_TRUE(
        WaitFor([] { return test::DescendantsWith(getpid(), "QtWebEngineProcess").empty(); }, std::chrono::seconds(3)));
}

// With rendering on, tag synchronisation rereads the titles and descriptions of items 1 to 3,
// whose ids follow the order of Add.
TEST_F(RenderedCrawlTest, SynchronisationReadsTheRenderedTitlesAndTags) {
    DorvaneProject project;
    project.SetLiveRenderJavaScript(true);
    for (const std::string path : {"", "products/lamp", "broken"}) {
        project.SiteMap().Add(test::MakeItem(site_ + path, "old title", "", "old description"));
    }
    test::FakeEnvironment fake;
    // The ids passed are the ones Items() reads below.
    TagSync sync(project, fake.Make(), {1, 2, 3}, false);
    ASSERT_FALSE(sync.Start().has_value());
    // Steps one item at a time, with at most 100 steps, so a stuck sync cannot hang the test.
    for (int guard = 0; guard < 100 && !sync.Step(StepBudget::Items(1)); ++guard) {}
    EXPECT_EQ(project.SiteMap().Items(1)->Title(), "Fixture Shop - Home");
    EXPECT_EQ(project.SiteMap().Items(2)->Title(), "Desk Lamp");
    EXPECT_EQ(project.SiteMap().Items(2)->Description(), "A lamp for the desk.");
    // A page that cannot be rendered gets its error as its title.
    EXPECT_EQ(project.SiteMap().Items(3)->Title().rfind(" 200 Error Script error page: Uncaught", 0), 0u)
        << project.SiteMap().Items(3)->Title();
    // Only /broken failed here, so the progress line counts one render failure.
    EXPECT_EQ(sync.Progress().mode, "JavaScript rendering, 4 pages at once, 1 failed to render");
}

} // namespace
} // namespace varnolt
