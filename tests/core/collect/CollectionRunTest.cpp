#include "collect/CollectionRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CollectTestSupport.h"

namespace varnolt {
namespace {

using test::FakeEnvironment;
using test::Lines;
using test::MakeItem;

const std::string kDashes(150, '-');

std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

TEST(CollectionRunTest, BeginWritesTheFourOpeningLines) {
    DorvaneProject project;
    FakeEnvironment fake;
    CollectionRun run(project, CollectorKind::Local, fake.Make());
    run.Begin("Starting in Local Folder: /srv/site/");
    EXPECT_EQ(run.Progress().collected, "URLs Collected So far: 0");
    EXPECT_EQ(run.Progress().progress, "Site Mapping In Progress...");
    const auto& runs = run.GetReport().Runs();
    ASSERT_GE(runs.size(), 2u);
    EXPECT_TRUE(runs[0].bold);
    EXPECT_EQ(runs[0].text,
              "Beginning Sitemap Collection at: 2026-12-13 10:00:00\r\n"
              "Starting in Local Folder: /srv/site/\r\n");
    EXPECT_FALSE(runs[1].bold);
    EXPECT_EQ(runs[1].text, kDashes + "\r\n\r\n");

    CollectionRun ftp(project, CollectorKind::FTP, fake.Make());
    EXPECT_EQ(ftp.Progress().progress, "FTP Site Mapping In Progress...");
}

TEST(CollectionRunTest, StopLineDependsOnTheCollectorAndIsWrittenOnce) {
    struct Case {
        CollectorKind kind;
        std::string line;
        std::uint32_t colour;
        bool bold;
    };
    for (const Case& c : {Case{CollectorKind::Local, "Collection Stopped by User!\r\n", kReportBlack, false},
                          Case{CollectorKind::FTP, "Collection Stopped by User!\r\n", kReportBlack, false},
                          Case{CollectorKind::Live, "User Clicked Stop!\r\n", kReportRed, true}}) {
        DorvaneProject project;
        FakeEnvironment fake;
        CollectionRun run(project, c.kind, fake.Make());
        run.Begin("start");
        EXPECT_FALSE(run.StopRequested());
        run.RequestStop();
        run.RequestStop();
        EXPECT_TRUE(run.StopRequested());
        EXPECT_EQ(run.Progress().progress, "Stopping...");
        const auto& last = run.GetReport().Runs().back();
        ASSERT_GE(last.text.size(), c.line.size());
        EXPECT_EQ(last.text.substr(last.text.size() - c.line.size()), c.line);
        EXPECT_EQ(last.colour, c.colour);
        EXPECT_EQ(last.bold, c.bold);
        // The finish began: a late stop writes nothing more.
        run.FinishCollection();
        const std::string before = run.GetReport().PlainText();
        run.RequestStop();
        EXPECT_EQ(run.GetReport().PlainText(), before);
    }
}

TEST(CollectionRunTest, DuplicatePassMergesAndCountsWithEachCollectorsFlags) {
    struct Case {
        CollectorKind kind;
        bool caseSensitive;
        std::int64_t expectNew;
        std::string expectTitle;  // title of the listed page afterwards
    };
    // Listed: http://h/a.html "Old". Run: http://h/A.html "New", http://h/b.html twice.
    for (const Case& c : {Case{CollectorKind::Local, false, 1, "New"},
                          Case{CollectorKind::FTP, false, 1, "Old"},
                          Case{CollectorKind::Live, false, 1, "New"},
                          Case{CollectorKind::Live, true, 2, "Old"}}) {
        DorvaneProject project;
        project.SiteMap().Add(MakeItem("http://h/a.html", "Old"));
        FakeEnvironment fake;
        CollectionRun run(project, c.kind, fake.Make());
        run.SetCaseSensitive(c.caseSensitive);
        run.Begin("start");
        run.RunList().Add(MakeItem("http://h/A.html", "New"));
        run.RunList().Add(MakeItem("http://h/b.html"));
        run.RunList().Add(MakeItem("http://h/b.html"));
        run.FinishCollection();
        EXPECT_TRUE(run.Finished());
        EXPECT_EQ(run.Counters().newURLs, c.expectNew);
        EXPECT_EQ(run.Counters().duplicates, 3 - c.expectNew);
        EXPECT_EQ(project.SiteMap().Count(), 1 + c.expectNew);
        EXPECT_EQ(project.SiteMap().Items(1)->Title(), c.expectTitle);
        EXPECT_EQ(project.SiteMap().Items(1)->URL(), "http://h/a.html");
    }
}

TEST(CollectionRunTest, DuplicatePassShowsProgressEveryKItemsInTheCollectorsLabel) {
    DorvaneProject project;
    FakeEnvironment fake;
    CollectionRun local(project, CollectorKind::Local, fake.Make());
    local.Begin("start");
    for (int i = 0; i < 250; ++i) local.RunList().Add(MakeItem("http://h/" + std::to_string(i)));
    local.BeginFinish();
    EXPECT_EQ(local.Progress().progress, "Removing Duplicate Entries...");
    EXPECT_FALSE(local.FinishStep(99));
    EXPECT_EQ(local.Progress().collected, "URLs Collected So far: 0");
    EXPECT_FALSE(local.FinishStep(1));
    EXPECT_EQ(local.Progress().collected, "Processed 100 (40.0%)");
    EXPECT_FALSE(local.FinishStep(100));
    EXPECT_EQ(local.Progress().collected, "Processed 200 (80.0%)");
    EXPECT_TRUE(local.FinishStep(100));

    DorvaneProject project2;
    CollectionRun live(project2, CollectorKind::Live, fake.Make());
    live.Begin("start");
    for (int i = 0; i < 1200; ++i) live.RunList().Add(MakeItem("http://h/" + std::to_string(i)));
    live.BeginFinish();
    EXPECT_FALSE(live.FinishStep(1190));
    EXPECT_EQ(live.Progress().timeRemaining, "Processed 1,190 (99.2%)");
    EXPECT_TRUE(live.FinishStep(1000));
    EXPECT_EQ(live.Progress().timeRemaining, "Processed 1,200 (100.0%)");
    EXPECT_EQ(live.Progress().progress, "Preparing Summary Report...");
    EXPECT_EQ(live.Progress().urlsInSiteMap, "URLs In Sitemap:  1,200");
}

TEST(CollectionRunTest, SummaryListsEachCollectorsCountLinesInOrder) {
    const std::vector<std::string> all = {
        " total pages were spidered!",
        " new and unique URLs mapped!",
        " duplicate items were found!",
        " items were ignored based on advanced options settings!",
        " items were ignored due to invalid extensions!",
        " items returned an error when spidering!",
        " items were missing an HTML <title> tag!",
        " items were missing the meta keywords tag!",
        " items were missing the meta description tag!",
    };
    struct Case {
        CollectorKind kind;
        std::vector<int> lines;  // indexes into `all`
    };
    for (const Case& c : {Case{CollectorKind::Local, {0, 1, 2, 3, 6, 7, 8}},
                          Case{CollectorKind::Live, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
                          Case{CollectorKind::FTP, {0, 1, 2, 3}}}) {
        DorvaneProject project;
        FakeEnvironment fake;
        CollectionRun run(project, c.kind, fake.Make());
        run.Begin("start");
        auto& n = run.Counters();
        n.admitted = 1234567;
        n.ignored = 4;
        n.invalidExtensions = 5;
        n.failed = 6;
        run.FinishCollection();
        const auto lines = Lines(run.GetReport().PlainText());
        std::size_t at = IndexOf(lines, "Collection Summary:");
        ASSERT_LT(at + 2, lines.size());
        EXPECT_EQ(lines[at - 2], kDashes);
        EXPECT_EQ(lines[at - 1], "");
        EXPECT_EQ(lines[at + 1], kDashes);
        std::vector<std::string> expected;
        for (int i : c.lines) {
            const std::string count = i == 0 ? "1,234,567" : i == 3 ? "4" : i == 4 ? "5" : i == 5 ? "6" : "0";
            expected.push_back(count + all[static_cast<std::size_t>(i)]);
        }
        expected.push_back(kDashes);
        expected.push_back("");
        ASSERT_LE(at + 2 + expected.size(), lines.size());
        EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(at) + 2,
                                           lines.begin() + static_cast<long>(at + 2 + expected.size())),
                  expected);
    }
}

TEST(CollectionRunTest, SectionsFollowTheSummaryAndReportIsStoredWithSound) {
    DorvaneProject project;
    FakeEnvironment fake;
    CollectionRun run(project, CollectorKind::Local, fake.Make());
    run.SetSectionsHook([](Report& r) { r.AddReportLine("Own Section", kReportBlack, true, false); });
    run.Begin("start");
    auto a = MakeItem("http://h/a", "", "", "x");
    auto b = MakeItem("http://h/b", "Page untitled", "k", "");
    auto c = MakeItem("http://h/c", "Untitled Page", "   ", "d");
    for (auto& item : {a, b, c}) {
        run.NoteMissingTags(*item);
        run.RunList().Add(item);
    }
    EXPECT_FALSE(project.Dirty());
    run.FinishCollection();

    const auto lines = Lines(run.GetReport().PlainText());
    const std::size_t own = IndexOf(lines, "Own Section");
    const std::size_t title = IndexOf(lines, "Missing Title Summary:");
    const std::size_t keywords = IndexOf(lines, "Missing Meta Keywords Summary:");
    const std::size_t description = IndexOf(lines, "Missing Meta Description Summary:");
    EXPECT_LT(IndexOf(lines, "Collection Summary:"), own);
    EXPECT_LT(own, title);
    EXPECT_LT(title, keywords);
    EXPECT_LT(keywords, description);
    ASSERT_LT(description + 4, lines.size());
    const std::vector<std::string> titleSection(lines.begin() + static_cast<long>(title),
                                                lines.begin() + static_cast<long>(title) + 6);
    EXPECT_EQ(titleSection, (std::vector<std::string>{"Missing Title Summary:", kDashes, "http://h/a",
                                                      "http://h/b", "", kDashes}));
    EXPECT_EQ(lines[keywords + 2], "http://h/a");
    EXPECT_EQ(lines[keywords + 3], "http://h/c");
    EXPECT_EQ(lines[description + 2], "http://h/b");
    EXPECT_EQ(run.Counters().missingTitle, 2);

    EXPECT_TRUE(project.Dirty());
    EXPECT_EQ(Report::FromRtf(project.LastReport()).PlainText(), run.GetReport().PlainText());
    ASSERT_EQ(fake.sounds.size(), 1u);
    EXPECT_EQ(fake.sounds[0].first, "/opt/varnolt/complete.wav");
    EXPECT_FALSE(fake.sounds[0].second);
}

TEST(CollectionRunTest, EmptyRunWritesZeroSummaryAndNoMissingSections) {
    DorvaneProject project;
    FakeEnvironment fake;
    CollectionRun run(project, CollectorKind::Local, fake.Make());
    run.Begin("start");
    run.RequestStop();
    run.FinishCollection();
    const std::string text = run.GetReport().PlainText();
    EXPECT_NE(text.find("0 total pages were spidered!"), std::string::npos);
    EXPECT_NE(text.find("0 new and unique URLs mapped!"), std::string::npos);
    EXPECT_EQ(text.find("Missing Title Summary:"), std::string::npos);
    EXPECT_FALSE(project.LastReport().empty());
}

TEST(CollectionRunTest, MissingTagRules) {
    struct Case {
        std::string title;
        bool missing;
    };
    for (const Case& c : {Case{"", true}, Case{"   ", true}, Case{"Home", false},
                          Case{"Untitled Document", false}, Case{"untitled", false},
                          Case{"My UNTITLED page", true}, Case{" untitled", true},
                          Case{"Untitled - untitled", false}}) {
        EXPECT_EQ(IsTitleMissing(c.title), c.missing) << c.title;
    }
    EXPECT_TRUE(IsTagMissing("  "));
    EXPECT_FALSE(IsTagMissing(" a "));
    EXPECT_EQ(CharacterCount("h\xC3\xA9llo\xE2\x82\xAC"), 6);
}

} // namespace
} // namespace varnolt
