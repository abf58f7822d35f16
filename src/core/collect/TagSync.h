#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "collect/RunEnvironment.h"
#include "collect/TimeEstimate.h"
#include "model/DorvaneProject.h"

namespace varnolt {

inline constexpr const char* kSyncComplete = "Data Collection Complete!";

// Fetches a page as text; throws HttpError (status and description) or any
// std::exception on failure.
using SyncFetcher = std::function<std::string(const std::string& url)>;
// An HttpClient with agent "SiteMapVarnoltBot", HTTP/1.0, 20 s time-out.
SyncFetcher MakeHttpSyncFetcher();

// Re-reads titles, meta tags and sizes of chosen site-map items from the
// live site, one page per Step(). A page that cannot be fetched gets its
// error as its title (" 404 Error Not Found..."), so the 404 highlight
// finds it afterwards.
class TagSync {
public:
    struct Labels {
        std::string progress;
        std::string collected;
        std::string remaining;
        std::string timeRemaining;
    };

    TagSync(DorvaneProject& project, RunEnvironment env, SyncFetcher fetcher = nullptr);

    // Positions are 1-based site-map positions. False (nothing started) when
    // the list is empty.
    bool Start(std::vector<std::int32_t> positions, bool updateLastMod);
    // One page; false once the run has finished (all done or stop seen).
    bool Step();
    void RequestStop();

    bool Running() const { return running_; }
    std::size_t Done() const { return step_; }
    const Labels& Progress() const { return labels_; }

private:
    void FinishRefresh();

    DorvaneProject& project_;
    RunEnvironment env_;
    SyncFetcher fetcher_;
    TimeEstimate estimate_;
    std::vector<std::int32_t> positions_;
    bool updateLastMod_ = false;
    bool running_ = false;
    bool stop_ = false;
    std::size_t step_ = 0;
    Labels labels_;
};

} // namespace varnolt
