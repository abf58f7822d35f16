// Stop requests reaching into HTTP transfers that wait on a server that
// accepted the connection and never answers.
#include <gtest/gtest.h>

#include <optional>
#include <stop_token>
#include <string>

#include "StallingServer.h"
#include "StopDuring.h"
#include "net/FetchPool.h"
#include "net/HttpClient.h"
#include "net/RobotsTxt.h"

namespace varnolt {
namespace {

using test::StallingServer;
using test::StopDuring;

// Generous: a stop is meant to take about a second.
constexpr double kStopBoundSeconds = 5.0;

// The three checks are that the predicate fired and the stop was sent, that the call was still
// running when the stop came, and that it returned within the bound after the stop.
void ExpectStoppedPromptly(const test::StopOutcome& outcome) {
    ASSERT_TRUE(outcome.stopRequested) << "the client never reached the server";
    EXPECT_FALSE(outcome.endedBeforeStop) << "the call ended without waiting for the stop";
    EXPECT_LT(outcome.secondsAfterStop, kStopBoundSeconds);
}

// Transfers that only a stop ends within the test's time.
TransferOptions StoppableOptions(const std::stop_source& source) {
    TransferOptions options;
    // Two minutes is far beyond kStopBoundSeconds, so a prompt return can only come from the stop,
    // not from the time-out.
    options.timeoutMs = 120000;
    options.stop = source.get_token();
    return options;
}

// The stop is sent only once the server has received request bytes, so it reaches a transfer that
// is waiting for an answer rather than one still connecting.
TEST(TransferStopTest, StopEndsAFetchWaitingForAnAnswer) {
    StallingServer silent;
    std::stop_source source;
    HttpClient http;
    http.settings().timeout = std::chrono::minutes(2);
    http.SetStopToken(source.get_token());
    http.SetURL(silent.URL("http", "/page.html"));
    std::optional<HttpError> error;
    auto fetch = [&] {
        error.reset();
        try {
            http.Fetch();
        } catch (const HttpError& e) {
            error = e;
        }
    };
    ExpectStoppedPromptly(StopDuring(
        source, [&] { return silent.Received() > 0; }, fetch));
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->stopped());
    // A stop carries no HTTP status, hence status 0.
    EXPECT_STREQ(error->what(), "Stopped by the user");
    EXPECT_EQ(error->status(), 0);

    // Once stopped, a fetch ends at once without connecting.
    const std::size_t accepted = silent.Accepted();
    fetch();
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->stopped());
    EXPECT_EQ(silent.Accepted(), accepted);

    // A time-out is a failure, not a stop.
    HttpClient impatient;
    impatient.settings().timeout = std::chrono::milliseconds(300);
    // The temporary source is destroyed at once, so this token can never report a stop; only the
    // 300 ms time-out can end the fetch.
    impatient.SetStopToken(std::stop_source().get_token());
    impatient.SetURL(silent.URL("http", "/slow.html"));
    try {
        impatient.Fetch();
        ADD_FAILURE() << "a silent server gave a page";
    } catch (const HttpError& e) {
        EXPECT_FALSE(e.stopped()) << e.what();
    }
}

// LoadRobotsTxt does not throw when stopped; it returns rules whose note carries the reason.
TEST(TransferStopTest, StopEndsARobotsTxtFetch) {
    StallingServer silent;
    std::stop_source source;
    const TransferOptions options = StoppableOptions(source);
    std::optional<RobotsTxt> rules;
    ExpectStoppedPromptly(StopDuring(
        source, [&] { return silent.Received() > 0; },
        [&] { rules = LoadRobotsTxt(silent.URL("http", "/robots.txt"), "SiteMapVarnoltBot", options); }));
    ASSERT_TRUE(rules.has_value());
    EXPECT_NE(rules->Check("/").note.English().find("stopped by the user"), std::string::npos)
        << rules->Check("/").note;
}

// The pool is built with 2 and the stop waits until two connections are accepted, so the third URL
// has not yet connected when the stop arrives.
TEST(TransferStopTest, StopEndsEveryFetchOfAPool) {
    StallingServer silent;
    std::stop_source source;
    const TransferOptions options = StoppableOptions(source);
    FetchPool pool(options, 2);
    const std::vector<std::string> urls = {silent.URL("http", "/a.html"), silent.URL("http", "/b.html"),
                                           silent.URL("http", "/c.html")};
    for (const std::string& url : urls) pool.Start(url);
    FetchedPage first;
    ExpectStoppedPromptly(StopDuring(
        source, [&] { return silent.Accepted() >= 2; }, [&] { first = pool.Take(urls[0]); }));
    EXPECT_TRUE(first.result.stopped);
    EXPECT_EQ(first.result.Description(), "Stopped by the user");
    // The others, running or waiting for a connection, end as well.
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 1; i < urls.size(); ++i) EXPECT_TRUE(pool.Take(urls[i]).result.stopped) << urls[i];
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), kStopBoundSeconds);
    // Every started URL has been taken, so nothing should remain in the pool.
    EXPECT_EQ(pool.Outstanding(), 0u);
}

} // namespace
} // namespace varnolt
