/*
 * Tests TagSync, which fetches the pages of chosen site map items again through a given fetcher.
 * It refreshes their title, keywords, description and page size, and also their last-mod date when
 * asked. A run goes through Start, which returns a message only when it refuses, then repeated
 * Step calls with a StepBudget until one returns true. Progress exposes the label texts,
 * Completion gives the closing message, and RequestStop can end a run from another thread.
 * SyncFixture supplies the project, a fake environment for the clock, the date and sounds, and a
 * map from URL to page body that its fetcher serves.
 */
#include "collect/TagSync.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>

#include "CollectTestSupport.h"
#include "net/HttpClient.h"

namespace varnolt {
namespace {

using test::FakeEnvironment;
using test::MakeItem;

struct SyncFixture {
    DorvaneProject project;
    FakeEnvironment fake;
    std::map<std::string, std::string> pages;
    std::vector<std::string> fetched;

    // The fetcher captures this, so the fixture must outlive any TagSync given it. It logs each
    // requested URL in order, and a URL missing from pages throws a 404 HttpError.
    SyncFetcher Fetcher() {
        return [this](const std::string& url) -> std::string {
            fetched.push_back(url);
            const auto it = pages.find(url);
            if (it == pages.end()) throw HttpError("Not Found", 404);
            return it->second;
        };
    }
    void AddItems(int n) {
        for (int i = 1; i <= n; ++i) {
            auto item = MakeItem("http://h/" + std::to_string(i), "old", "old", "old");
            item->SetLastMod("2006-01-01");
            item->SetChangeFreq("Yearly");
            item->SetPriority(3);
            project.SiteMap().Add(item);
        }
    }
};

TEST(TagSyncTest, RefreshesTagsAndSizeAndTurnsFailuresIntoTitles) {
    // The whole check runs with and without updating last-mod; only LastMod differs between the
    // two passes.
    for (const bool updateLastMod : {true, false}) {
        SyncFixture fx;
        fx.AddItems(3);
        fx.pages["http://h/1"] = "<head><title>One</title><meta name=\"keywords\" content=\"a\"></head>";
        fx.pages["http://h/3"] = "<p>no head</p>";
        // Page 2 has no entry and fails with a 404, and page 3 has a body with no head.
        TagSync sync(fx.project, fx.fake.Make(), {1, 2, 3}, updateLastMod, fx.Fetcher());
        ASSERT_FALSE(sync.Start());
        EXPECT_EQ(sync.Progress().remaining, "Known URLs Left to Synchronize: 3");
        // A default StepBudget lets a single Step finish all three items.
        EXPECT_TRUE(sync.Step(StepBudget{}));
        EXPECT_TRUE(sync.Progress().finished);
        ASSERT_TRUE(sync.Completion());
        EXPECT_EQ(sync.Completion()->text, "Data Collection Complete!");
        EXPECT_EQ(sync.Completion()->title, "Collection Complete!");
        const auto one = fx.project.SiteMap().Items(1);
        EXPECT_EQ(one->Title(), "One");
        EXPECT_EQ(one->Keywords(), "a");
        EXPECT_EQ(one->Description(), "");
        EXPECT_EQ(one->PageSize(), static_cast<std::int32_t>(fx.pages["http://h/1"].size()));
        // With updating on, LastMod takes the fake environment's date.
        EXPECT_EQ(one->LastMod(), updateLastMod ? "2026-12-13" : "2006-01-01");
        // Change frequency and priority are left as they were.
        EXPECT_EQ(one->ChangeFreq(), "Yearly");
        EXPECT_EQ(one->Priority(), 3);
        const auto two = fx.project.SiteMap().Items(2);
        // A failed fetch becomes a title naming the status and reason. The page size is the length
        // of the title tag built around it.
        EXPECT_EQ(two->Title(), " 404 Error Not Found...");
        EXPECT_EQ(two->PageSize(),
                  static_cast<std::int32_t>(std::string(" <title> 404 Error Not Found...</title>").size()));
        // A page without a title replaces the old title with an empty one.
        EXPECT_EQ(fx.project.SiteMap().Items(3)->Title(), "");
        EXPECT_TRUE(fx.project.Dirty());
        EXPECT_EQ(sync.Progress().collected, "URLs Synchronized So Far: 2");
        EXPECT_EQ(sync.Progress().remaining, "Known URLs Left to Synchronize: 1");
        // Exactly one sound is played for the run.
        ASSERT_EQ(fx.fake.sounds.size(), 1u);
        EXPECT_TRUE(fx.fake.sounds[0].second); // waits for the sound
    }
}

TEST(TagSyncTest, StopFinishesThePageInHandAndLeavesTheRest) {
    SyncFixture fx;
    fx.AddItems(6);
    for (int i = 1; i <= 6; ++i) fx.pages["http://h/" + std::to_string(i)] = "<title>new</title>";
    TagSync sync(fx.project, fx.fake.Make(), {1, 2, 3, 4, 5, 6}, true, fx.Fetcher());
    ASSERT_FALSE(sync.Start());
    // Four single-item steps sync items 1 to 4, and each returns false while work remains.
    for (int i = 0; i < 4; ++i) ASSERT_FALSE(sync.Step(StepBudget::Items(1)));
    // The stop may come from another thread, as a window's Stop button or a
    // signal handler would send it.
    std::thread([&sync] { sync.RequestStop(); }).join();
    EXPECT_EQ(sync.Progress().progress, "Stopping...");
    EXPECT_TRUE(sync.Progress().stopping);
    // The next Step ends the run without taking item 5, so Done stays at 4 and item 5 keeps its
    // old title.
    EXPECT_TRUE(sync.Step(StepBudget::Items(1)));
    EXPECT_FALSE(sync.Running());
    EXPECT_EQ(sync.Done(), 4u);
    // The stopping label stays after the run has ended.
    EXPECT_EQ(sync.Progress().progress, "Stopping...");
    ASSERT_TRUE(sync.Completion());
    EXPECT_EQ(fx.project.SiteMap().Items(4)->Title(), "new");
    EXPECT_EQ(fx.project.SiteMap().Items(5)->Title(), "old");

    // A second run after a stopped one starts from its first page.
    fx.fetched.clear();
    TagSync again(fx.project, fx.fake.Make(), {5, 6}, false, fx.Fetcher());
    ASSERT_FALSE(again.Start());
    while (!again.Step(StepBudget::Items(1))) {}
    // Only the two given ids are fetched, in the order listed.
    EXPECT_EQ(fx.fetched, (std::vector<std::string>{"http://h/5", "http://h/6"}));
    EXPECT_EQ(fx.project.SiteMap().Items(6)->Title(), "new");

    // Start refuses an empty id list with a "Data Required!" message, and nothing runs.
    TagSync none(fx.project, fx.fake.Make(), {}, false, fx.Fetcher());
    const auto refusal = none.Start();
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->title, "Data Required!");
    EXPECT_FALSE(none.Running());
}

TEST(TagSyncTest, APageWhoseFetchAStopCutShortKeepsItsTags) {
    SyncFixture fx;
    fx.AddItems(3);
    fx.pages["http://h/1"] = "<title>new</title>";
    // Page 1 is served, and every other URL throws an HttpError whose third argument is true, like
    // a fetch cut off by a stop.
    TagSync sync(fx.project, fx.fake.Make(), {1, 2, 3}, true, [&](const std::string& url) -> std::string {
        if (url == "http://h/1") return fx.pages[url];
        throw HttpError("Stopped by the user", 0, true);
    });
    ASSERT_FALSE(sync.Start());
    // That error ends the run after one page, well inside the five-item budget.
    EXPECT_TRUE(sync.Step(StepBudget::Items(5)));
    EXPECT_EQ(sync.Done(), 1u);
    EXPECT_EQ(fx.project.SiteMap().Items(1)->Title(), "new");
    const auto second = fx.project.SiteMap().Items(2);
    // Unlike the 404 case, the interrupted page keeps its old title, last-mod date and keywords.
    EXPECT_EQ(second->Title(), "old");
    EXPECT_EQ(second->LastMod(), "2006-01-01");
    EXPECT_EQ(second->Keywords(), "old");
    ASSERT_TRUE(sync.Completion());
}

TEST(TagSyncTest, EstimateWaitsForThirtyOnePagesThenChangesAtMostOnceASecond) {
    SyncFixture fx;
    fx.AddItems(40);
    std::vector<std::int32_t> all;
    for (int i = 1; i <= 40; ++i) all.push_back(i);
    TagSync sync(fx.project, fx.fake.Make(), all, false, fx.Fetcher());
    // The fake clock starts at 1000 s, and each step in the loop below moves it on by 2 s.
    fx.fake.seconds = 1000;
    ASSERT_FALSE(sync.Start());
    // Steps 0..30 see at most 30 rows done.
    for (int i = 0; i < 31; ++i) {
        fx.fake.seconds += 2;
        ASSERT_FALSE(sync.Step(StepBudget::Items(1)));
        EXPECT_EQ(sync.Progress().timeRemaining, "Approximate Time Remaining:  Calculating...") << i;
    }
    // 31 rows done in 64 s: 64 / 31 x 9 = 18.6 -> 19 s, written at once.
    fx.fake.seconds = 1064;
    ASSERT_FALSE(sync.Step(StepBudget::Items(1)));
    EXPECT_EQ(sync.Progress().timeRemaining, "Approximate Time Remaining:  0 Minutes, 19 Seconds\r\n");
    // Half a second later the label stays.
    fx.fake.seconds = 1064.5;
    ASSERT_FALSE(sync.Step(StepBudget::Items(1)));
    EXPECT_EQ(sync.Progress().timeRemaining, "Approximate Time Remaining:  0 Minutes, 19 Seconds\r\n");
    // 35 rows done after 70 s: 70 / 35 x 5 = 10 s.
    fx.fake.seconds = 1066;
    ASSERT_FALSE(sync.Step(StepBudget::Items(1)));
    ASSERT_FALSE(sync.Step(StepBudget::Items(1)));
    fx.fake.seconds = 1070;
    ASSERT_FALSE(sync.Step(StepBudget::Items(1)));
    EXPECT_EQ(sync.Progress().timeRemaining, "Approximate Time Remaining:  0 Minutes, 10 Seconds\r\n");
    // estimateSeconds holds the unrounded figure behind the label.
    EXPECT_DOUBLE_EQ(sync.Progress().estimateSeconds, 10.0);
    EXPECT_EQ(sync.Progress().done, 36);
    // 36 done plus 4 queued makes up all 40 items.
    EXPECT_EQ(sync.Progress().queued, 4);
}

} // namespace
} // namespace varnolt
