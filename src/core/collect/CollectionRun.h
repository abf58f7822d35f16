#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "collect/ProgressTexts.h"
#include "collect/Report.h"
#include "collect/RunEnvironment.h"
#include "model/DorvaneProject.h"
#include "model/cvSiteMap.h"
#include "run/LongRun.h"

namespace varnolt {

enum class CollectorKind { Local, Live, FTP, Import };

// Label texts of the progress panel, as the collector windows show them.
// The run writes them on its own thread; others read the copies in its
// progress snapshot.
struct RunProgress {
    UserText progress;      // lblProgress: the phase of the run
    UserText collected;     // lblCollected
    UserText remaining;     // lblURLsRemaining (live only)
    UserText timeRemaining; // lblTimeRemaining (live only)
    UserText urlsInSiteMap; // lblURLs: "URLs In Sitemap:  " + count
    UserText mode;          // lblRenderMode (live only, when rendering)
};

struct RunCounters {
    std::int64_t admitted = 0; // " total pages were spidered!"
    std::int64_t newURLs = 0;
    std::int64_t duplicates = 0;
    std::int64_t ignored = 0;
    std::int64_t invalidExtensions = 0; // live only
    std::int64_t failed = 0;            // live only: the crawler's failed list
    std::int64_t missingTitle = 0;
    std::int64_t missingKeywords = 0;
    std::int64_t missingDescription = 0;
    std::int64_t noindexHeader = 0;      // live only: left out by X-Robots-Tag
    std::int64_t canonicalElsewhere = 0; // left out for a canonical link to another page
    std::int64_t canonicalOtherHost = 0; // listed; their canonical lies on another host
    std::int64_t sitemapOnly = 0;        // live only: reached through the site's sitemaps alone
};

// Missing-tag rules shared by the local and live collectors.
bool IsTitleMissing(std::string_view title);
bool IsTagMissing(std::string_view keywordsOrDescription);
// Number of characters (code points) of UTF-8 text, clamped to int32.
std::int32_t CharacterCount(std::string_view utf8);

// Closing section of the collectors that read no pages: `first` says so,
// then how Verify and Synchronize (or the editor later) fetches the tags.
void WriteTagsLaterSection(Report& report, TextId first);

// The frame every collection run shares: the run list and counters, the
// missing-tag lists, the report, the stop line, the duplicate pass that
// merges the run list into the project's site map, and the summary.
//
// A collector derives from it and supplies Open() (its start checks, ending
// with Begin(startLine)) and Collect() (a budgeted part of its walk). The
// frame's Step() runs the walk and then the duplicate pass under the same
// budget, writes the stop line when it first sees a stop request while
// collecting, and publishes a progress snapshot after every step.
class CollectionRun : public LongRun {
public:
    // The collector's own report sections, written after the summary block.
    using SectionsHook = std::function<void(Report&)>;

    CollectionRun(DorvaneProject& project, CollectorKind kind, RunEnvironment env);

    std::optional<UserMessage> Start() final;
    bool Step(const StepBudget& budget) final;

    DorvaneProject& Project() { return project_; }
    CollectorKind Kind() const { return kind_; }
    const RunEnvironment& Environment() const { return env_; }

    // The run's own state: read it from the driving thread (or after the
    // run is over); other threads read Progress().
    cvSiteMap& RunList() { return runList_; }
    RunCounters& Counters() { return counters_; }
    const RunCounters& Counters() const { return counters_; }
    Report& GetReport() { return report_; }
    const Report& GetReport() const { return report_; }
    // The progress panel's labels as the last step left them.
    const RunProgress& Labels() const { return labels_; }

    const std::string& MissingTitles() const { return missingTitles_; }
    const std::string& MissingKeywords() const { return missingKeywords_; }
    const std::string& MissingDescriptions() const { return missingDescriptions_; }

    bool Finishing() const { return phase_ == Phase::Finishing; }
    bool Finished() const { return phase_ == Phase::Done; }

protected:
    // The collector's start checks and set-up; calls Begin() once the run
    // goes ahead. A message: nothing was started.
    virtual std::optional<UserMessage> Open() = 0;
    // Works on the walk until the meter is spent; true once the walk is over
    // (work left, or a stop seen through StopSeen()).
    virtual bool Collect(BudgetMeter& meter) = 0;
    // The collector's numbers for the snapshot (units left, time estimate).
    virtual void FillProgress(ProgressSnapshot& snapshot) const;
    // Once every run item is merged, before the summary is written.
    virtual void AfterMerge() {}
    // The collector's own count lines, written in the summary block after
    // the shared ones: count(value, a plural text of the count).
    using CountLine = std::function<void(std::int64_t value, TextId text)>;
    virtual void WriteOwnCounts(const CountLine& count) const;

    // Common start steps: counters zero, lists emptied, fresh run list and
    // report, "URLs Collected So far: 0", then the four opening lines.
    void Begin(const UserText& startLine);

    // True once a stop was requested while collecting. The first time, the
    // stop line of the collector's Stop button is written and the phase
    // label reads "Stopping...".
    bool StopSeen();

    RunProgress& MutableLabels() { return labels_; }

    // Counts the item's missing title, keywords and description and lists
    // its URL under each.
    void NoteMissingTags(const cvSiteMapItem& item);

    // "URLs Collected So Far: " + the admitted count.
    void ShowCollected();

    // The collector's own sections (written after the summary block).
    void SetSectionsHook(SectionsHook hook) { sections_ = std::move(hook); }

    // Duplicate check of the pass: false for the folder collectors, the
    // "Case Sensitive URLs" choice for the live one.
    void SetCaseSensitive(bool caseSensitive) { caseSensitive_ = caseSensitive; }

    // Ends the walk: the duplicate pass comes next.
    void BeginFinish();
    // Merges run items while the meter allows (at least one); once all are
    // merged, writes the summary and sections, stores the report and plays
    // the sound. Returns true when the run is complete.
    bool FinishStep(BudgetMeter& meter);

    // Copies the labels and numbers into the snapshot others read.
    void Publish();

    // A report section of four lines (title, dashes, the list, dashes);
    // nothing when the list is empty.
    static void WriteListSection(Report& report, TextId title, const std::string& list);
    static void WriteListSection(Report& report, TextId title, const Report& list);

private:
    enum class Phase { Idle, Collecting, Finishing, Done };

    void WriteSummary();
    void WriteMissingSection(TextId title, const std::string& list);
    void Complete();
    UserText& DuplicateProgressLabel();

    DorvaneProject& project_;
    CollectorKind kind_;
    RunEnvironment env_;
    Phase phase_ = Phase::Idle;
    bool stopLineWritten_ = false;
    std::chrono::steady_clock::time_point startTime_{};

    cvSiteMap runList_;
    RunCounters counters_;
    Report report_;
    RunProgress labels_;
    std::string missingTitles_;
    std::string missingKeywords_;
    std::string missingDescriptions_;
    SectionsHook sections_;
    bool caseSensitive_ = false;
    std::int32_t dupIndex_ = 0; // items of the run list merged so far
};

} // namespace varnolt
