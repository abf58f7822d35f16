// The engine's side of the page renderer against a stand-in helper
// (tests/tools/fake_render.py) that answers, crashes, hangs, talks nonsense
// or never starts, as told.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "ProcessTree.h"
#include "ScopedEnv.h"
#include "StopDuring.h"
#include "TestPaths.h"
#include "net/RenderPool.h"

namespace varnolt {
namespace {

using Clock = std::chrono::steady_clock;

// Each test gets its own temporary directory, with the helper's event log path exported through
// FAKE_RENDER_LOG for the fixture's whole life; Mode picks how the helper script behaves.
class RenderPoolTest : public ::testing::Test {
protected:
    // The page time-out is 1 s with 0.5 s of grace, short enough that hung and time-out cases end
    // quickly.
    RenderSettings Settings() const {
        RenderSettings s;
        s.program = (test::ToolsDir() / "fake_render.py").string();
        s.pageTimeoutMs = 1000;
        s.hangGraceMs = 500;
        return s;
    }
    // Lines of the helpers' event log starting with `word`.
    std::vector<std::string> Logged(const std::string& word) const {
        // Lines are split on '\n'; a last line with no newline is still read, because find gives
        // npos and substr then takes the rest.
        std::vector<std::string> lines;
        const std::string text = test::ReadFile(log_ / "events");
        std::size_t from = 0;
        while (from < text.size()) {
            const std::size_t end = text.find('\n', from);
            const std::string line = text.substr(from, end - from);
            // Only lines starting with the word and a space count, and the word and space are cut
            // off, so "render 7 url" yields "7 url".
            if (line.rfind(word + " ", 0) == 0) lines.push_back(line.substr(word.size() + 1));
            if (end == std::string::npos) break;
            from = end + 1;
        }
        return lines;
    }
    // std::optional::emplace destroys the ScopedEnv already held before building the new one, so
    // Mode can be called again within a test, as the replacement cases do.
    void Mode(const std::string& mode) { mode_.emplace("FAKE_RENDER_MODE", mode); }

    // log_ must be declared before logEnv_, since members are built in declaration order and
    // logEnv_'s initialiser reads log_.
    test::TempDir log_;
    test::ScopedEnv logEnv_{"FAKE_RENDER_LOG", (log_ / "events").string()};
    std::optional<test::ScopedEnv> mode_;
};

// The helper script answers by path, so each of the five started pages has its own kind of answer.
TEST_F(RenderPoolTest, PagesAreRenderedSeveralAtOnceAndAnsweredByURL) {
    Mode("pages");
    RenderPool pool(Settings());
    const std::string site = "http://site.test";
    // All five are started before any is taken, which is what Outstanding counts.
    for (const std::string path : {"/one", "/redirect", "/other", "/timeout", "/missing"}) pool.Start(site + path);
    EXPECT_EQ(pool.Outstanding(), 5u);
    EXPECT_TRUE(pool.Has(site + "/one"));

    // Taken in any order, each gets its own answer.
    FetchedPage timeout = pool.Take(site + "/timeout");
    EXPECT_EQ(timeout.renderFailure, "Time-out: the fake says timeout");
    FetchedPage one = pool.Take(site + "/one");
    EXPECT_EQ(one.result.status, 200);
    EXPECT_EQ(one.text, "<html><head><title>http://site.test/one</title></head><body>rendered</body></html>");
    EXPECT_EQ(one.links, (std::vector<std::string>{site + "/a", site + "/b", "http://other.test/c"}));
    EXPECT_EQ(pool.Take(site + "/redirect").result.redirectURL, site + "/target");
    EXPECT_TRUE(pool.Take(site + "/other").notRendered);
    EXPECT_EQ(pool.Take(site + "/missing").result.Description(), "HTTP 404");
    EXPECT_EQ(pool.Outstanding(), 0u);
    // A page not started first is started by Take.
    EXPECT_EQ(pool.Take(site + "/two").result.effectiveURL, site + "/two");
    // One helper served all six pages: the five started here plus /two started by Take, matching
    // six "render" lines in the log.
    EXPECT_EQ(pool.HelperStarts(), 1);
    EXPECT_EQ(Logged("render").size(), 6u);
}

// A fresh pool is made for each mode; both pages a and b were sent to the first helper, so each
// either got its answer before the helper ended or fails with that helper's reason.
TEST_F(RenderPoolTest, HelperThatEndsIsReplacedAndItsPagesFailWithTheReason) {
    const struct {
        std::string mode;
        std::string reason; // of the pages the first helper had
    } cases[] = {
        {"crash-after:1", "Crashed renderer: varnolt-render exited with status 3"},
        {"hang", "Hung renderer: varnolt-render gave no answer for 2 s"},
        {"garbage", "Crashed renderer: varnolt-render sent a malformed answer (a message header is out of form)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Mode(c.mode);
        RenderPool pool(Settings());
        pool.Start("http://site.test/a");
        pool.Start("http://site.test/b");
        const FetchedPage a = pool.Take("http://site.test/a");
        const FetchedPage b = pool.Take("http://site.test/b");
        // The helper that crashes after one page answers the first.
        if (c.mode == "crash-after:1") {
            EXPECT_EQ(a.result.status, 200);
        } else {
            EXPECT_EQ(a.renderFailure, c.reason);
        }
        EXPECT_EQ(b.renderFailure, c.reason);
        const pid_t first = pool.HelperPid();
        EXPECT_EQ(first, 0); // gone
        // The next page goes to a new helper.
        Mode("pages");
        EXPECT_EQ(pool.Take("http://site.test/c").result.status, 200);
        EXPECT_EQ(pool.HelperStarts(), 2);
    }
}

// A helper that dies before it is ready is started again for each of the first three pages; after
// the third failed start the pool refuses further pages without starting a helper.
TEST_F(RenderPoolTest, HelperThatCannotStartFailsEveryPageWithoutEndlessRetries) {
    Mode("die-at-start");
    RenderPool pool(Settings());
    std::vector<std::string> reasons;
    for (int i = 0; i < 5; ++i) reasons.push_back(pool.Take("http://site.test/" + std::to_string(i)).renderFailure);
    EXPECT_EQ(reasons, (std::vector<std::string>{
                           "Crashed renderer: varnolt-render exited with status 1",
                           "Crashed renderer: varnolt-render exited with status 1",
                           "Crashed renderer: varnolt-render exited with status 1",
                           "Renderer not started: varnolt-render exited with status 1 3 times before it was ready",
                           "Renderer not started: varnolt-render exited with status 1 3 times before it was ready",
                       }));
    EXPECT_EQ(pool.HelperStarts(), 3);

    // When the program does not exist, the first page already fails as not started, with the
    // program path and the system's error text.
    RenderSettings missing = Settings();
    missing.program = (log_ / "no-such-program").string();
    RenderPool none(missing);
    EXPECT_EQ(none.Take("http://site.test/").renderFailure,
              "Renderer not started: " + missing.program + ": No such file or directory");
}

// The helper takes 2.5 s to start, longer than the 1.5 s of page time. With a 60 s start time-out
// the page still renders; with 1 s the helper is given up.
TEST_F(RenderPoolTest, HelperSlowToStartIsGivenItsStartTimeNotThePageTime) {
    // Pages are sent before the browser is up; the page time-out (1 s plus
    // 0.5 s of grace here) counts only from then on.
    Mode("slow-start:2.5");
    const struct {
        long startTimeoutMs;
        std::string reason; // empty: rendered
    } cases[] = {
        {60000, ""},
        {1000, "Crashed renderer: varnolt-render did not start within 1 s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.startTimeoutMs);
        RenderSettings settings = Settings();
        settings.startTimeoutMs = c.startTimeoutMs;
        RenderPool pool(settings);
        const FetchedPage page = pool.Take("http://site.test/page");
        EXPECT_EQ(page.renderFailure, c.reason);
        if (c.reason.empty()) {
            EXPECT_EQ(page.result.status, 200);
        }
    }
}

// With two pages per helper, five pages are served by helpers taking 2, 2 and 1, so three starts
// and three "start" lines.
TEST_F(RenderPoolTest, HelperIsReplacedBetweenPagesAfterEnoughPagesOrMemory) {
    Mode("pages");
    RenderSettings settings = Settings();
    settings.pagesPerHelper = 2;
    RenderPool pool(settings);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(pool.Take("http://site.test/" + std::to_string(i)).result.status, 200) << i;
    EXPECT_EQ(pool.HelperStarts(), 3);
    EXPECT_EQ(Logged("start").size(), 3u);

    // Each helper is measured every two seconds; one over the limit takes
    // no new page.
    Mode("slow");
    settings = Settings();
    settings.memoryLimitBytes = 1;
    settings.pageTimeoutMs = 10000;
    RenderPool measured(settings);
    for (int i = 0; i < 8; ++i) measured.Start("http://site.test/slow" + std::to_string(i));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(measured.Take("http://site.test/slow" + std::to_string(i)).result.status, 200);
    // A peak above zero shows that a measurement took place.
    EXPECT_GT(measured.PeakMemory(), 0u);
    EXPECT_EQ(measured.HelperStarts(), 1); // all were sent before it was measured
    EXPECT_EQ(measured.Take("http://site.test/after").result.status, 200);
    EXPECT_EQ(measured.HelperStarts(), 2);
}

// A page cancelled after it was sent is dropped from the pool and its id is sent to the helper,
// which logs "cancel" with that id.
TEST_F(RenderPoolTest, CancelledPageIsCancelledInTheHelperAndNeverDelivered) {
    Mode("slow");
    RenderPool pool(Settings());
    pool.Start("http://site.test/gone");
    pool.Cancel("http://site.test/gone");
    EXPECT_FALSE(pool.Has("http://site.test/gone"));
    EXPECT_EQ(pool.Take("http://site.test/kept").result.status, 200);
    // Two "render" lines: the cancelled page and the kept one.
    ASSERT_EQ(Logged("render").size(), 2u);
    // Each "render" line starts with the page's id and a space.
    const std::string id = Logged("render")[0].substr(0, Logged("render")[0].find(' '));
    EXPECT_EQ(Logged("cancel"), std::vector<std::string>{id});
}

// The helper hangs and the page time-out is 60 s, so only the stop can end Take. StopDuring
// requests the stop once the helper has logged the render, then measures how long Take takes to
// return.
TEST_F(RenderPoolTest, StopEndsTheWaitAtOnceAndEndsTheHelper) {
    Mode("hang");
    std::stop_source stop;
    RenderSettings settings = Settings();
    settings.pageTimeoutMs = 60000;
    RenderPool pool(settings, stop.get_token());
    pool.Start("http://site.test/");
    FetchedPage page;
    const test::StopOutcome outcome = test::StopDuring(
        stop, [&] { return !Logged("render").empty(); }, [&] { page = pool.Take("http://site.test/"); });
    ASSERT_TRUE(outcome.stopRequested);
    EXPECT_LT(outcome.secondsAfterStop, 1.0);
    EXPECT_TRUE(page.result.stopped);
    // A stopped page has no render failure, so a stop is not reported as a broken renderer.
    EXPECT_TRUE(page.renderFailure.empty());
    // The first "start" line begins with the helper's process id, which std::stoi reads up to the
    // blank.
    const pid_t helper = std::stoi(Logged("start").at(0));
    // The helper is polled for up to 3 s to see it has ended.
    const auto until = Clock::now() + std::chrono::seconds(3);
    while (test::ProcessAlive(helper) && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(test::ProcessAlive(helper));
    // Nothing more starts after a stop.
    pool.Start("http://site.test/later");
    EXPECT_TRUE(pool.Take("http://site.test/later").result.stopped);
    EXPECT_EQ(pool.HelperStarts(), 1);
}

} // namespace
} // namespace varnolt
