// The concurrent fetcher against a real nginx: results reach the right
// taker whatever order pages finish and are taken in, and cancelled
// requests never deliver.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "NginxServer.h"
#include "TestPaths.h"
#include "net/FetchPool.h"

namespace varnolt {
namespace {

using test::NginxServer;

std::string Body(int i) {
    return "<html><body>page " + std::to_string(i) + std::string(i * 37, '.') + "</body></html>";
}

class FetchPoolTest : public ::testing::Test {
protected:
    static constexpr int kPages = 60;

    void SetUp() override {
        for (int i = 0; i < kPages; ++i) test::WriteFile(root_.path() / Name(i), Body(i));
        NginxServer::Options o;
        o.root = root_.path();
        web_ = std::make_unique<NginxServer>(o);
    }

    static std::string Name(int i) { return "p" + std::to_string(i) + ".html"; }
    std::string URL(int i) const { return web_->URL("/" + Name(i)); }

    test::TempDir root_;
    std::unique_ptr<NginxServer> web_;
};

TEST_F(FetchPoolTest, EveryTakerGetsItsOwnPageWhateverTheOrder) {
    // With and without page readers: the reader's threads hand pages over
    // in their own order.
    for (const bool withReader : {false, true}) {
        SCOPED_TRACE(withReader ? "with readers" : "without readers");
        std::atomic<int> read{0};
        FetchPool::PageReader reader;
        if (withReader) {
            reader = [&read](const std::string& url, FetchedPage& page) {
                page.text = url + " " + page.result.body;
                ++read;
            };
        }
        FetchPool pool(TransferOptions{}, 4, reader, 2);
        for (int i = 0; i < kPages; ++i) pool.Start(URL(i));
        // Every third is cancelled, running or finished by now.
        for (int i = 0; i < kPages; i += 3) pool.Cancel(URL(i));
        // Taken from the last: most have finished, the taker waits for few.
        for (int i = kPages - 1; i >= 0; --i) {
            if (i % 3 == 0) {
                EXPECT_FALSE(pool.Has(URL(i)));
                continue;
            }
            const FetchedPage page = pool.Take(URL(i));
            ASSERT_TRUE(page.result.Ok()) << URL(i) << ": " << page.result.Description();
            EXPECT_EQ(page.result.body, Body(i));
            EXPECT_EQ(page.read, withReader);
            if (withReader) {
                EXPECT_EQ(page.text, URL(i) + " " + Body(i));
            }
        }
        EXPECT_EQ(pool.Outstanding(), 0u);
        // A cancelled URL asked for again gets a fresh request of its own,
        // never the result of the one cancelled.
        for (int i = 0; i < kPages; i += 3) {
            const FetchedPage page = pool.Take(URL(i));
            ASSERT_TRUE(page.result.Ok()) << URL(i);
            EXPECT_EQ(page.result.body, Body(i));
        }
        EXPECT_EQ(pool.Outstanding(), 0u);
    }
}

TEST_F(FetchPoolTest, CancelAllLeavesNothingToTakeAndThePoolWorksOn) {
    FetchPool pool(TransferOptions{}, 2);
    for (int i = 0; i < kPages; ++i) pool.Start(URL(i));
    EXPECT_EQ(pool.Take(URL(0)).result.body, Body(0));
    pool.CancelAll();
    EXPECT_EQ(pool.Outstanding(), 0u);
    for (int i = 1; i < kPages; ++i) EXPECT_FALSE(pool.Has(URL(i)));
    EXPECT_EQ(pool.Take(URL(5)).result.body, Body(5));
    EXPECT_EQ(pool.Outstanding(), 0u);
}

} // namespace
} // namespace varnolt
