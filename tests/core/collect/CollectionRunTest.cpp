/*
 * Tests the collection run through a scripted collector: ListRun hands over preset items, one
 * budget unit each, so each test can drive Start, Step and the finishing duplicate pass in
 * measured slices. After each slice the tests check the progress labels, the counters, the
 * project's site map and the report's text runs. The checks cover the opening lines and how a stop
 * request is written once. They also cover how duplicates merge under each collector's flags, the
 * progress shown during the duplicate pass, and the order and content of the summary and
 * missing-tag sections. The last tests pin the text rules for missing tags and character counting.
 */
#include "collect/CollectionRun.h"
#include "collect/ReportTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "CollectTestSupport.h"

namespace varnolt {
namespace {

using test::FakeEnvironment;
using test::Lines;
using test::MakeItem;

// The report's divider as these tests expect it: 150 dashes.
const std::string kDashes(150, '-');

// A collector whose walk hands over scripted items, one unit each.
class ListRun final : public CollectionRun {
public:
    using CollectionRun::BeginFinish;
    using CollectionRun::CollectionRun;
    using CollectionRun::FinishStep;
    using CollectionRun::SetCaseSensitive;
    using CollectionRun::SetSectionsHook;
    using CollectionRun::StopSeen;

    // Passed to Begin by Open; a test may replace it before Start to change the second opening
    // line.
    UserText startLine = Words(report::kStartingInLocalFolder, std::string("/srv/"));
    // Handed over in this order by Collect, each once.
    std::vector<SiteMapItemPtr> items;

protected:
    // Writes the opening lines through Begin and returns no message, so Start reports success.
    std::optional<UserMessage> Open() override {
        Begin(startLine);
        return std::nullopt;
    }
    // Adds items until the meter's Count ends the step or a stop is seen; missing tags are noted
    // for each item before it joins the run's list. Returns true when the walk is over, either
    // because every item was handed over or because a stop was seen, so a stop ends the walk with
    // whatever was already added.
    bool Collect(BudgetMeter& meter) override {
        while (next_ < items.size() && !StopSeen()) {
            NoteMissingTags(*items[next_]);
            RunList().Add(items[next_++]);
            // The item is already added when Count ends the step, so a budget of N items hands
            // over N of them.
            if (meter.Count()) break;
        }
        return next_ >= items.size() || StopSeen();
    }

private:
    // Only grows, so a run walks its items once.
    std::size_t next_ = 0;
};

// Steps until Step reports the run finished; the guard of 100000 steps turns a run that never
// finishes into a failed test instead of a hang.
void RunToEnd(CollectionRun& run, std::size_t perStep = 1000) {
    int guard = 0;
    while (!run.Step(StepBudget::Items(perStep)) && ++guard < 100000) {}
}

// An ASSERT in a void helper returns only from the helper; Start gives a message only when opening
// fails.
void Started(CollectionRun& run) { ASSERT_FALSE(run.Start().has_value()); }

// Runs one slice of the finishing pass with a budget of count items and returns FinishStep's
// answer, false while the pass has items left in the test below.
bool Finish(ListRun& run, std::size_t count) {
    BudgetMeter meter(StepBudget::Items(count));
    return run.FinishStep(meter);
}

std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& line) {
    // Gives lines.size() when the line is absent, so a later index check fails instead of
    // matching.
    return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

TEST(CollectionRunTest, BeginWritesTheFourOpeningLines) {
    DorvaneProject project;
    FakeEnvironment fake;
    ListRun run(project, CollectorKind::Local, fake.Make());
    // Set before Start, so Open writes this folder.
    run.startLine = Words(report::kStartingInLocalFolder, std::string("/srv/site/"));
    Started(run);
    EXPECT_EQ(run.Progress().collected, "URLs Collected So far: 0");
    EXPECT_EQ(run.Progress().progress, "Site Mapping In Progress...");
    const auto& runs = run.GetReport().Runs();
    ASSERT_GE(runs.size(), 2u);
    // Both opening lines share one bold run; the divider and a blank line follow in a plain run.
    EXPECT_TRUE(runs[0].bold);
    EXPECT_EQ(runs[0].text, "Beginning Sitemap Collection at: 2026-12-13 10:00:00\r\n"
                            "Starting in Local Folder: /srv/site/\r\n");
    EXPECT_FALSE(runs[1].bold);
    EXPECT_EQ(runs[1].text, kDashes + "\r\n\r\n");

    // The FTP collector's progress label differs before Start is called.
    ListRun ftp(project, CollectorKind::FTP, fake.Make());
    EXPECT_EQ(ftp.Progress().progress, "FTP Site Mapping In Progress...");
}

TEST(CollectionRunTest, StopLineDependsOnTheCollectorAndIsWrittenOnce) {
    struct Case {
        CollectorKind kind;
        std::string line;
        std::uint32_t colour;
        bool bold;
    };
    // Local and FTP write a plain black line; the live collector writes a bold red one with its
    // own words.
    for (const Case& c : {Case{CollectorKind::Local, "Collection Stopped by User!\r\n", kReportBlack, false},
                          Case{CollectorKind::FTP, "Collection Stopped by User!\r\n", kReportBlack, false},
                          Case{CollectorKind::Live, "User Clicked Stop!\r\n", kReportRed, true}}) {
        DorvaneProject project;
        FakeEnvironment fake;
        ListRun run(project, c.kind, fake.Make());
        run.items = {MakeItem("http://h/a"), MakeItem("http://h/b")};
        Started(run);
        // A budget of one hands over the first of the two items and leaves the walk open.
        EXPECT_FALSE(run.Step(StepBudget::Items(1)));
        EXPECT_FALSE(run.StopRequested());
        // A request only sets the flag; the run writes its line when it
        // next looks, once however often it was asked.
        run.RequestStop();
        run.RequestStop();
        EXPECT_TRUE(run.StopRequested());
        // Asking alone writes nothing; the first StopSeen writes the line and switches the
        // progress label to Stopping...
        EXPECT_EQ(run.GetReport().PlainText().find(c.line), std::string::npos);
        EXPECT_TRUE(run.StopSeen());
        EXPECT_TRUE(run.StopSeen());
        EXPECT_EQ(run.Labels().progress, "Stopping...");
        const auto runs = run.GetReport().Runs();
        const auto& last = runs.back();
        ASSERT_GE(last.text.size(), c.line.size());
        EXPECT_EQ(last.text.substr(last.text.size() - c.line.size()), c.line);
        EXPECT_EQ(last.colour, c.colour);
        EXPECT_EQ(last.bold, c.bold);
        // The next step ends the walk with the one item collected.
        EXPECT_TRUE(run.Step(StepBudget::Items(1)));
        EXPECT_EQ(project.SiteMap().Count(), 1);
        EXPECT_TRUE(run.Progress().finished);
        EXPECT_FALSE(run.Progress().stopping);
        const std::string text = run.GetReport().PlainText();
        // find and rfind agree only when the line occurs once, so the second StopSeen and the
        // finishing steps added no copy.
        EXPECT_EQ(text.find(c.line), text.rfind(c.line));
        EXPECT_LT(text.find(c.line), text.find("Collection Summary:"));
        // Over: a late stop writes nothing more.
        run.RequestStop();
        EXPECT_TRUE(run.Step(StepBudget::Items(1)));
        EXPECT_EQ(run.GetReport().PlainText(), text);
    }
}

TEST(CollectionRunTest, DuplicatePassMergesAndCountsWithEachCollectorsFlags) {
    struct Case {
        CollectorKind kind;
        bool caseSensitive;
        std::int64_t expectNew;
        std::string expectTitle; // title of the listed page afterwards
    };
    // Listed: http://h/a.html "Old". Run: http://h/A.html "New", http://h/b.html twice.
    for (const Case& c : {Case{CollectorKind::Local, false, 1, "New"}, Case{CollectorKind::FTP, false, 1, "Old"},
                          Case{CollectorKind::Live, false, 1, "New"}, Case{CollectorKind::Live, true, 2, "Old"}}) {
        DorvaneProject project;
        project.SiteMap().Add(MakeItem("http://h/a.html", "Old"));
        FakeEnvironment fake;
        ListRun run(project, c.kind, fake.Make());
        run.SetCaseSensitive(c.caseSensitive);
        run.items = {MakeItem("http://h/A.html", "New"), MakeItem("http://h/b.html"), MakeItem("http://h/b.html")};
        Started(run);
        RunToEnd(run);
        EXPECT_TRUE(run.Finished());
        EXPECT_EQ(run.Counters().newURLs, c.expectNew);
        // Every run item is counted once, as new or as duplicate.
        EXPECT_EQ(run.Counters().duplicates, 3 - c.expectNew);
        EXPECT_EQ(project.SiteMap().Count(), 1 + c.expectNew);
        EXPECT_EQ(project.SiteMap().Items(1)->Title(), c.expectTitle);
        EXPECT_EQ(project.SiteMap().Items(1)->URL(), "http://h/a.html");
    }
}

TEST(CollectionRunTest, DuplicatePassShowsProgressEveryKItemsInTheCollectorsLabel) {
    DorvaneProject project;
    FakeEnvironment fake;
    ListRun local(project, CollectorKind::Local, fake.Make());
    for (int i = 0; i < 250; ++i) local.items.push_back(MakeItem("http://h/" + std::to_string(i)));
    Started(local);
    // The budget of 250 is spent on the walk's 250 items, so no pass has begun and the label still
    // shows the walk's count.
    EXPECT_FALSE(local.Step(StepBudget::Items(250)));
    EXPECT_EQ(local.Labels().collected, "URLs Collected So far: 0");
    // The walk ended with no budget left, so the pass is begun by hand here.
    local.BeginFinish();
    EXPECT_EQ(local.Labels().progress, "Removing Duplicate Entries...");
    EXPECT_FALSE(Finish(local, 99));
    EXPECT_EQ(local.Labels().collected, "URLs Collected So far: 0");
    // Local shows progress every 100 items: after 99 the label is unchanged, and at 100 of 250 it
    // reads 40.0%, then 80.0% at 200.
    EXPECT_FALSE(Finish(local, 1));
    EXPECT_EQ(local.Labels().collected, "Processed 100 (40.0%)");
    EXPECT_FALSE(local.Step(StepBudget::Items(100)));
    EXPECT_EQ(local.Progress().collected, "Processed 200 (80.0%)");
    // The last 50 items fit in this budget, so the run finishes.
    EXPECT_TRUE(local.Step(StepBudget::Items(100)));

    DorvaneProject project2;
    ListRun live(project2, CollectorKind::Live, fake.Make());
    for (int i = 0; i < 1200; ++i) live.items.push_back(MakeItem("http://h/" + std::to_string(i)));
    Started(live);
    // The walk ends in this step; the rest of its budget goes to the pass.
    EXPECT_FALSE(live.Step(StepBudget::Items(1200 + 1190)));
    // 1190 of 1200 is 99.17%, shown to one place with thousands separators; the live collector
    // writes it in timeRemaining, and 1,190 is not a multiple of 100, so its interval is not
    // Local's.
    EXPECT_EQ(live.Progress().timeRemaining, "Processed 1,190 (99.2%)");
    EXPECT_TRUE(live.Step(StepBudget::Items(1000)));
    EXPECT_EQ(live.Progress().timeRemaining, "Processed 1,200 (100.0%)");
    EXPECT_EQ(live.Progress().progress, "Preparing Summary Report...");
    // The sitemap count keeps two spaces after the colon.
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
        " items were left out by an X-Robots-Tag noindex header!",
        " items were left out for a canonical link to another page!",
        " items have a canonical link to another host!",
        " items were found only in the site's sitemaps!",
        " items were missing an HTML <title> tag!",
        " items were missing the meta keywords tag!",
        " items were missing the meta description tag!",
    };
    struct Case {
        CollectorKind kind;
        bool newSettings;       // RespectCanonical and LiveReadSitemaps
        std::vector<int> lines; // indexes into `all`
    };
    // The lines of the canonical and sitemap settings appear only where
    // they are on.
    for (const Case& c : {Case{CollectorKind::Local, true, {0, 1, 2, 3, 7, 8, 10, 11, 12}},
                          Case{CollectorKind::Local, false, {0, 1, 2, 3, 10, 11, 12}},
                          Case{CollectorKind::Live, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                          Case{CollectorKind::Live, false, {0, 1, 2, 3, 4, 5, 6, 10, 11, 12}},
                          Case{CollectorKind::FTP, true, {0, 1, 2, 3}}}) {
        DorvaneProject project;
        project.SetRespectCanonical(c.newSettings);
        project.SetLiveReadSitemaps(c.newSettings);
        FakeEnvironment fake;
        ListRun run(project, c.kind, fake.Make());
        Started(run);
        // Set right after Start; with no items the walk adds nothing, so the summary prints these
        // values.
        auto& n = run.Counters();
        n.admitted = 1234567;
        n.ignored = 4;
        n.invalidExtensions = 5;
        n.failed = 6;
        n.noindexHeader = 7;
        n.canonicalElsewhere = 8;
        n.canonicalOtherHost = 9;
        n.sitemapOnly = 10;
        RunToEnd(run);
        const auto lines = Lines(run.GetReport().PlainText());
        std::size_t at = IndexOf(lines, "Collection Summary:");
        ASSERT_LT(at + 2, lines.size());
        // The heading sits between a divider with a blank line before it and a divider right after
        // it.
        EXPECT_EQ(lines[at - 2], kDashes);
        EXPECT_EQ(lines[at - 1], "");
        EXPECT_EQ(lines[at + 1], kDashes);
        std::vector<std::string> expected;
        for (int i : c.lines) {
            // Index 0 prints admitted with separators; indexes 3 to 9 print the counters set
            // above, 4 to 10, which is the index plus one; new, duplicate and missing-tag counts
            // stay 0 because nothing was collected.
            const std::string count = i == 0 ? "1,234,567" : i >= 3 && i <= 9 ? std::to_string(i + 1) : "0";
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
    ListRun run(project, CollectorKind::Local, fake.Make());
    // The hook's section must land after the summary and before the missing-tag sections.
    run.SetSectionsHook([](Report& r) { r.AddReportLine("Own Section", kReportBlack, true, false); });
    // Worked: a has an empty title and keywords; b's title holds untitled after its start and its
    // description is empty; c's title starts with Untitled and its keywords are blank. So titles
    // miss on a and b, keywords on a and c, and the description on b.
    run.items = {MakeItem("http://h/a", "", "", "x"), MakeItem("http://h/b", "Page untitled", "k", ""),
                 MakeItem("http://h/c", "Untitled Page", "   ", "d")};
    Started(run);
    EXPECT_FALSE(run.Step(StepBudget::Items(3)));
    // The project is marked dirty only when the finished report is stored.
    EXPECT_FALSE(project.Dirty());
    RunToEnd(run);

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
    // A section reads: heading, divider, one URL per line in run order, blank line, divider.
    const std::vector<std::string> titleSection(lines.begin() + static_cast<long>(title),
                                                lines.begin() + static_cast<long>(title) + 6);
    EXPECT_EQ(titleSection,
              (std::vector<std::string>{"Missing Title Summary:", kDashes, "http://h/a", "http://h/b", "", kDashes}));
    EXPECT_EQ(lines[keywords + 2], "http://h/a");
    EXPECT_EQ(lines[keywords + 3], "http://h/c");
    EXPECT_EQ(lines[description + 2], "http://h/b");
    EXPECT_EQ(run.Counters().missingTitle, 2);

    EXPECT_TRUE(project.Dirty());
    // The stored report is RTF; read back, its plain text equals the run's.
    EXPECT_EQ(Report::FromRtf(project.LastReport()).PlainText(), run.GetReport().PlainText());
    ASSERT_EQ(fake.sounds.size(), 1u);
    // The completion sound is appPath joined with complete.wav, played once and not waited for.
    EXPECT_EQ(fake.sounds[0].first, "/opt/varnolt/complete.wav");
    EXPECT_FALSE(fake.sounds[0].second);
}

TEST(CollectionRunTest, EmptyRunWritesZeroSummaryAndNoMissingSections) {
    DorvaneProject project;
    FakeEnvironment fake;
    ListRun run(project, CollectorKind::Local, fake.Make());
    run.items = {MakeItem("http://h/a")};
    // Asked before Start, so the first look in Collect sees the stop and adds nothing; the summary
    // prints zeros and the report is still stored.
    run.RequestStop();
    Started(run);
    RunToEnd(run);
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
    for (const Case& c : {Case{"", true}, Case{"   ", true}, Case{"Home", false}, Case{"Untitled Document", false},
                          Case{"untitled", false}, Case{"My UNTITLED page", true}, Case{" untitled", true},
                          Case{"Untitled - untitled", false}}) {
        // As these cases pin it: a blank title is missing, and so is one holding untitled in any
        // case after its first character, while one starting with it is not.
        EXPECT_EQ(IsTitleMissing(c.title), c.missing) << c.title;
    }
    // Whitespace alone counts as missing, but text with surrounding spaces does not.
    EXPECT_TRUE(IsTagMissing("  "));
    EXPECT_FALSE(IsTagMissing(" a "));
    // Counts characters, not bytes: nine bytes, with one two-byte and one three-byte sequence,
    // give six.
    EXPECT_EQ(CharacterCount("h\xC3\xA9llo\xE2\x82\xAC"), 6);
}

TEST(CollectionRunTest, CharacterCountWhereverASequenceStands) {
    // Texts are counted eight bytes at a time: a sequence may straddle two
    // words or stand in the rest after the last whole word.
    struct Case {
        const char* bytes;
        int characters;
    };
    for (const Case& c : {Case{"\xC3\xA9", 1}, Case{"\xE2\x82\xAC", 1}, Case{"\xF0\x9F\x98\x80", 1},
                          Case{"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", 3}}) {
        // Zero to seventeen leading bytes put the sequence at every offset across two eight-byte
        // words and into the leftover bytes; nine trailing bytes add a whole word behind it.
        for (int before = 0; before <= 17; ++before) {
            for (int after : {0, 1, 9}) {
                const std::string text = std::string(before, 'a') + c.bytes + std::string(after, 'b');
                EXPECT_EQ(CharacterCount(text), before + c.characters + after) << before << " " << after;
            }
        }
    }
}

} // namespace
} // namespace varnolt
