#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "collect/JavaScriptRendering.h"
#include "collect/RunEnvironment.h"
#include "collect/TimeEstimate.h"
#include "model/DorvaneProject.h"
#include "run/LongRun.h"
#include "run/UserMessage.h"
#include "text/UserText.h"

namespace varnolt {

inline constexpr TextId kSyncComplete = VARNOLT_TR("Editor", "Data Collection Complete!");
inline constexpr TextId kSyncCompleteTitle = VARNOLT_TR("Editor", "Collection Complete!");
inline constexpr TextId kSyncStopping = kStoppingLabel;
// The progress panel's counts of a synchronisation.
inline constexpr TextId kSynchronizedLabel = VARNOLT_TR("Progress", "URLs Synchronized So Far: %L1");
inline constexpr TextId kLeftToSynchronizeLabel = VARNOLT_TR("Progress", "Known URLs Left to Synchronize: %L1");

// Fetches a page as text; throws HttpError (status and description) or any
// std::exception on failure.
using SyncFetcher = std::function<std::string(const std::string& url)>;
// An HttpClient with agent "SiteMapVarnoltBot", HTTP/1.0, 20 s time-out.
SyncFetcher MakeHttpSyncFetcher(std::stop_token stop = {});

// The common end of a synchronisation and of an index check: plays
// "complete.wav" from the program folder, waiting until it has played, and
// gives the message the window then shows (also after a stop or an error).
UserMessage FinishRefresh(const RunEnvironment& env);

// Seconds from `start` to `now`, both seconds since midnight; a run that
// went past midnight counts on.
inline double SecondsBetween(double start, double now) { return now >= start ? now - start : now - start + 86400.0; }

// Re-reads titles, meta tags and sizes of chosen site-map items from the
// live site, one page per unit of a step. A page that cannot be fetched gets
// its error as its title (" 404 Error Not Found..."), so the 404 highlight
// finds it afterwards. Each run is a fresh object: a stop cannot be undone.
class TagSync : public LongRun {
public:
    // `positions` are 1-based site-map positions (the selected rows, in
    // selection order); `updateLastMod` sets each item's date to today.
    TagSync(DorvaneProject& project, RunEnvironment env, std::vector<std::int32_t> positions, bool updateLastMod,
            SyncFetcher fetcher = nullptr);

    // Refuses an empty selection (the window beeps instead of showing it),
    // and a rendering project's run when the renderer program is missing.
    std::optional<UserMessage> Start() override;
    // True at once when Start() refused or was not called.
    bool Step(const StepBudget& budget) override;

    bool Running() const { return running_; }
    std::size_t Done() const { return step_; }
    // "Data Collection Complete!" once the run is over.
    const std::optional<UserMessage>& Completion() const { return completion_; }

private:
    // False when a stop ended the page's fetch (the item is left alone).
    bool SyncOne(cvSiteMapItem& item);
    void Publish();
    void Finish();

    DorvaneProject& project_;
    RunEnvironment env_;
    // Set when the project renders pages (and no fetcher was given).
    std::optional<RenderSettings> render_;
    SyncFetcher fetcher_;
    std::shared_ptr<RenderedPageReader> rendered_;
    TimeEstimate estimate_;
    std::vector<std::int32_t> positions_;
    bool updateLastMod_ = false;
    bool running_ = false;
    bool finished_ = false;
    std::size_t step_ = 0;
    double startSeconds_ = 0;
    double estimateSeconds_ = -1;
    ProgressSnapshot labels_;
    std::optional<UserMessage> completion_;
    std::stop_callback<std::function<void()>> onStop_;
};

} // namespace varnolt
