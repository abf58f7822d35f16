/*
 * Runs the part of a collection job that all collectors share, as a stepped state machine. Phases
 * go from Idle to Collecting (set by Begin), then Finishing, then Done. Start opens the run, and
 * each Step gives the collector's Collect and then the finishing pass a share of one StepBudget,
 * publishing a progress snapshot afterwards. Items gathered into runList_ are merged into the
 * project's site map during finishing, with duplicates counted. Complete then writes the summary
 * and missing-tag sections and stores the report as RTF in the project.
 */
#include "collect/CollectionRun.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "collect/ReportTexts.h"
#include "text/Case.h"
#include "text/Format.h"
#include "text/TextUtil.h"
#include "text/UrlText.h"

namespace varnolt {

namespace {
// Separates URLs in the missing-tag lists, so each list prints one URL per line in its report
// section.
constexpr const char* kCRLF = "\r\n";

// Whether the collector reads pages and so counts missing tags.
bool ReadsPageTags(CollectorKind kind) { return kind == CollectorKind::Local || kind == CollectorKind::Live; }

// updateMetas is passed to CheckDuplicate for items already in the site map. every sets how many
// merged items pass between updates of the progress label.
struct PassFlags {
    bool updateMetas;
    std::int32_t every;
};

// The live collector refreshes the label every 10 items and the others every 100. FTP and Import
// runs do not update metas on duplicates. The final return covers a value outside the listed
// kinds.
PassFlags FlagsFor(CollectorKind kind) {
    switch (kind) {
    case CollectorKind::Local: return {true, 100};
    case CollectorKind::Live: return {true, 10};
    case CollectorKind::FTP: return {false, 100};
    case CollectorKind::Import: return {false, 100};
    }
    return {true, 100};
}
} // namespace

bool IsTitleMissing(std::string_view title) {
    if (TrimSpaces(title).empty()) return true;
    // "untitled" counts from the second character on: a title that merely
    // begins with the word is the owner's choice.
    const std::size_t at = AsciiLower(title).find("untitled");
    // "Untitled page" is not missing, because the word starts at position 0. "My untitled doc" is
    // missing, and a title of only spaces was already reported as missing above.
    return at != std::string::npos && at > 0;
}

bool IsTagMissing(std::string_view text) { return TrimSpaces(text).empty(); }

// Counts characters by skipping UTF-8 continuation bytes, so "naïve" (6 bytes) gives 5.
std::int32_t CharacterCount(std::string_view utf8) {
    std::int64_t n = 0;
    std::size_t i = 0;
    // Pages are mostly ASCII: eight bytes at a time while no high bit is
    // set, byte by byte where one is.
    for (; i + 8 <= utf8.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, utf8.data() + i, sizeof word);
        // The mask tests the high bit of all eight bytes at once. Zero means eight ASCII
        // characters.
        if ((word & 0x8080808080808080u) == 0) {
            n += 8;
            continue;
        }
        for (std::size_t k = i; k < i + 8; ++k)
            if ((static_cast<unsigned char>(utf8[k]) & 0xC0) != 0x80) ++n;
    }
    for (const char c : utf8.substr(i))
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    // The count is clamped to the largest int32 value rather than wrapping.
    return static_cast<std::int32_t>(std::min<std::int64_t>(n, std::numeric_limits<std::int32_t>::max()));
}

// Writes three report lines: the given first line, the verify note and the later note.
void WriteTagsLaterSection(Report& report, TextId first) {
    report.AddReportLine(first, kReportBlack, true, false);
    report.AddReportLine(report::kVerifyNote, kReportBlack, true, false);
    report.AddReportLine(report::kLaterNote, kReportBlack, true, false);
}

// Missing time, date and clock callbacks are filled with the system defaults, so later code calls
// them without checking. Publish at the end lets observers see the starting labels before Start.
CollectionRun::CollectionRun(DorvaneProject& project, CollectorKind kind, RunEnvironment env)
    : project_(project), kind_(kind), env_(std::move(env)) {
    if (!env_.now) env_.now = [] { return DateTime::Now(); };
    if (!env_.today) env_.today = [] { return TodayText(); };
    if (!env_.secondsSinceMidnight) env_.secondsSinceMidnight = RunEnvironment::System().secondsSinceMidnight;
    labels_.progress = kind_ == CollectorKind::FTP ? kFtpSiteMappingLabel : kSiteMappingLabel;
    labels_.urlsInSiteMap = Words(kURLsInSiteMapLabel, project_.SiteMap().Count());
    Publish();
}

// Only an Idle run opens. A second Start returns nullopt and changes nothing.
std::optional<UserMessage> CollectionRun::Start() {
    if (phase_ != Phase::Idle) return std::nullopt;
    startTime_ = std::chrono::steady_clock::now();
    std::optional<UserMessage> refusal = Open();
    Publish();
    return refusal;
}

bool CollectionRun::Step(const StepBudget& budget) {
    // A run that has not started, or has ended, reports itself done, so a driver loop stops
    // calling it.
    if (phase_ == Phase::Idle || phase_ == Phase::Done) return true;
    BudgetMeter meter(budget);
    if (phase_ == Phase::Collecting) {
        StopSeen();
        if (Collect(meter)) BeginFinish();
    }
    // Finishing proceeds in the same Step when Collect used none of the budget or left some over.
    // If Collect finishes by spending the whole budget, the merge begins on the next Step.
    if (phase_ == Phase::Finishing && (meter.Used() == 0 || !meter.Spent())) FinishStep(meter);
    Publish();
    return phase_ == Phase::Done;
}

void CollectionRun::FillProgress(ProgressSnapshot&) const {}

void CollectionRun::WriteOwnCounts(const CountLine&) const {}

// FillProgress runs only while collecting. After that, queued is forced to 0, and an Idle run
// shows 0 elapsed seconds.
void CollectionRun::Publish() {
    ProgressSnapshot snapshot;
    snapshot.done = counters_.admitted;
    snapshot.failed = counters_.failed;
    snapshot.elapsedSeconds =
        phase_ == Phase::Idle ? 0
                              : std::chrono::duration<double>(std::chrono::steady_clock::now() - startTime_).count();
    snapshot.finished = phase_ == Phase::Done;
    if (phase_ == Phase::Collecting) {
        FillProgress(snapshot);
    } else if (phase_ != Phase::Idle) {
        snapshot.queued = 0;
    }
    snapshot.progress = labels_.progress;
    snapshot.collected = labels_.collected;
    snapshot.remaining = labels_.remaining;
    snapshot.timeRemaining = labels_.timeRemaining;
    snapshot.urlsInSiteMap = labels_.urlsInSiteMap;
    snapshot.mode = labels_.mode;
    PublishProgress(std::move(snapshot));
}

// Every counter, list, duplicate position and the report are reset. The report opens with a bold
// start time, the start line, a rule and a blank line.
void CollectionRun::Begin(const UserText& startLine) {
    phase_ = Phase::Collecting;
    stopLineWritten_ = false;
    counters_ = RunCounters{};
    missingTitles_.clear();
    missingKeywords_.clear();
    missingDescriptions_.clear();
    runList_.RemoveAll();
    dupIndex_ = 0;
    labels_.collected = Words(kCollectedAtStartLabel, 0);
    report_.Clear();
    report_.AddReportLine(Words(report::kBeginning, env_.now().ToText()), kReportBlack, true, true);
    report_.AddReportLine(startLine, kReportBlack, true, true);
    report_.AddReportLine("-", kReportBlack, true, false);
    report_.AddReportLine("", kReportBlack, true, false);
}

bool CollectionRun::StopSeen() {
    if (phase_ != Phase::Collecting || !StopRequested()) return false;
    // The stop line is written once however many steps see the stop. The live collector writes it
    // in red and bold, the others in black.
    if (!stopLineWritten_) {
        stopLineWritten_ = true;
        if (kind_ == CollectorKind::Live)
            report_.AddReportLine(report::kUserClickedStop, kReportRed, true, true);
        else
            report_.AddReportLine(report::kStoppedByUser, kReportBlack, true, false);
        labels_.progress = kStoppingLabel;
    }
    return true;
}

// Each missing tag appends the URL and CRLF to its list and raises its count. One item can count
// in all three.
void CollectionRun::NoteMissingTags(const cvSiteMapItem& item) {
    if (IsTagMissing(item.Description())) {
        missingDescriptions_.append(item.URL()).append(kCRLF);
        ++counters_.missingDescription;
    }
    if (IsTagMissing(item.Keywords())) {
        missingKeywords_.append(item.URL()).append(kCRLF);
        ++counters_.missingKeywords;
    }
    if (IsTitleMissing(item.Title())) {
        missingTitles_.append(item.URL()).append(kCRLF);
        ++counters_.missingTitle;
    }
}

void CollectionRun::ShowCollected() { labels_.collected = Words(kCollectedLabel, counters_.admitted); }

UserText& CollectionRun::DuplicateProgressLabel() {
    // The live collector shows merge progress in its time-remaining label, the others in the
    // collected label.
    return kind_ == CollectorKind::Live ? labels_.timeRemaining : labels_.collected;
}

// Calling this again while Finishing or Done does nothing. Otherwise merging restarts from the
// first run item.
void CollectionRun::BeginFinish() {
    if (phase_ == Phase::Finishing || phase_ == Phase::Done) return;
    phase_ = Phase::Finishing;
    dupIndex_ = 0;
    labels_.progress = VARNOLT_TR("Progress", "Removing Duplicate Entries...");
}

// Merges runList_ into the site map starting after dupIndex_, so the work resumes across Steps. At
// least one item is handled per call even when the budget is already spent, so every call makes
// progress. Letter case matters only for a live run with caseSensitive_ set.
bool CollectionRun::FinishStep(BudgetMeter& meter) {
    if (phase_ == Phase::Done) return true;
    if (phase_ != Phase::Finishing) BeginFinish();
    const PassFlags flags = FlagsFor(kind_);
    const bool caseSensitive = kind_ == CollectorKind::Live && caseSensitive_;
    cvSiteMap& siteMap = project_.SiteMap();
    const std::int32_t n = runList_.Count();
    bool first = true;
    while (dupIndex_ < n && (first || !meter.Spent())) {
        first = false;
        const std::int32_t i = ++dupIndex_;
        const SiteMapItemPtr item = runList_.Items(i);
        // Whatever a collector met (a line break in a link, a space in a
        // file name on the server), a URL goes into the site map as one token.
        if (HasUrlControls(item->URL())) item->SetURL(EncodeUrlControls(item->URL()));
        // An item found in the site map is counted as a duplicate and not added. With updateMetas
        // set, the existing entry may take the new tags.
        if (siteMap.CheckDuplicate(*item, caseSensitive, flags.updateMetas)) {
            ++counters_.duplicates;
        } else {
            siteMap.Add(item);
            ++counters_.newURLs;
        }
        // For example, a live run at i=30 of n=120 shows "Processed 30 (25.0%)". An FTP run shows
        // the label only at multiples of 100.
        if (i % flags.every == 0) {
            DuplicateProgressLabel() =
                Words(VARNOLT_TR("Progress", "Processed %L1 (%2%)"), i, Decimal1{static_cast<double>(i) / n * 100.0});
        }
        meter.Count();
    }
    // Complete runs only once all run items are merged, and it sets the phase to Done.
    if (dupIndex_ < n) return false;
    Complete();
    return true;
}

void CollectionRun::WriteSummary() {
    auto line = [this](const auto& text, bool bold = false) { report_.AddReportLine(text, kReportBlack, true, bold); };
    auto count = [&](std::int64_t value, TextId text) { line(Counted(text, value)); };
    line("-");
    line("");
    line(report::kSummary, true);
    line("-");
    count(counters_.admitted, report::kTotalSpidered);
    count(counters_.newURLs, report::kNewURLs);
    count(counters_.duplicates, report::kDuplicates);
    count(counters_.ignored, report::kIgnored);
    // Extension, error and noindex counts are written only for live runs, and the canonical and
    // sitemap lines only when those settings are on.
    if (kind_ == CollectorKind::Live) {
        count(counters_.invalidExtensions, report::kInvalidExtensions);
        count(counters_.failed, report::kSpiderErrors);
        count(counters_.noindexHeader, report::kNoindexHeader);
    }
    // The lines of the newer settings appear only where they are on: a run
    // without them reports as before.
    if (ReadsPageTags(kind_) && project_.RespectCanonical()) {
        count(counters_.canonicalElsewhere, report::kCanonicalElsewhere);
        count(counters_.canonicalOtherHost, report::kCanonicalOtherHost);
    }
    if (kind_ == CollectorKind::Live && project_.LiveReadSitemaps()) count(counters_.sitemapOnly, report::kSitemapOnly);
    WriteOwnCounts(count);
    if (ReadsPageTags(kind_)) {
        count(counters_.missingTitle, report::kMissingTitles);
        count(counters_.missingKeywords, report::kMissingKeywords);
        count(counters_.missingDescription, report::kMissingDescriptions);
        // Only for sites that have them, so other reports read as before.
        std::int64_t withAlternates = 0;
        std::int64_t images = 0;
        // Alternates and images are counted over this run's items, not over the whole site map. A
        // line is written only when its count is above zero.
        for (const auto& item : runList_.All()) {
            if (!item->HasExtras()) continue;
            if (!item->Alternates().empty()) ++withAlternates;
            images += static_cast<std::int64_t>(item->Images().size());
        }
        if (withAlternates > 0) count(withAlternates, report::kWithAlternates);
        if (images > 0) count(images, report::kImages);
    }
    line("-");
    line("");
}

// Unlike WriteListSection, this writes the section even for an empty list. Complete calls it only
// when the matching count is above zero.
void CollectionRun::WriteMissingSection(TextId title, const std::string& list) {
    report_.AddReportLine(title, kReportBlack, true, false);
    report_.AddReportLine("-", kReportBlack, true, false);
    report_.AddReportLine(list, kReportBlack, true, false);
    report_.AddReportLine("-", kReportBlack, true, false);
}

void CollectionRun::WriteListSection(Report& report, TextId title, const std::string& list) {
    if (list.empty()) return;
    report.AddReportLine(title, kReportBlack, true, false);
    report.AddReportLine("-", kReportBlack, true, false);
    report.AddReportLine(list, kReportBlack, true, false);
    report.AddReportLine("-", kReportBlack, true, false);
}

// This variant appends a whole Report and adds a blank line before the closing rule. An empty
// Report writes nothing.
void CollectionRun::WriteListSection(Report& report, TextId title, const Report& list) {
    if (list.Empty()) return;
    report.AddReportLine(title, kReportBlack, true, false);
    report.AddReportLine("-", kReportBlack, true, false);
    report.Append(list);
    report.AddReportLine("", kReportBlack, true, false);
    report.AddReportLine("-", kReportBlack, true, false);
}

// The order is AfterMerge, the summary, the collector's own sections, then the missing-tag lists.
// The site-map count label is refreshed after the merge, the sound plays when set, and the report
// is stored as RTF. Done is set last.
void CollectionRun::Complete() {
    AfterMerge();
    if (kind_ == CollectorKind::Live) labels_.progress = VARNOLT_TR("Progress", "Preparing Summary Report...");
    WriteSummary();
    if (sections_) sections_(report_);
    if (ReadsPageTags(kind_)) {
        if (counters_.missingTitle > 0) WriteMissingSection(report::kMissingTitleSummary, missingTitles_);
        if (counters_.missingKeywords > 0) WriteMissingSection(report::kMissingKeywordsSummary, missingKeywords_);
        if (counters_.missingDescription > 0)
            WriteMissingSection(report::kMissingDescriptionSummary, missingDescriptions_);
    }
    labels_.urlsInSiteMap = Words(kURLsInSiteMapLabel, project_.SiteMap().Count());
    if (env_.playWave) env_.playWave(env_.SoundPath("complete.wav"), false);
    project_.SetLastReport(report_.ToRtf());
    phase_ = Phase::Done;
}

} // namespace varnolt
