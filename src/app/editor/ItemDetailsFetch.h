#pragma once

#include <optional>
#include <string>

#include "collect/TagSync.h"
#include "run/LongRun.h"

namespace varnolt::app {

// The one page Refresh Tags Now reads, fetched on a RunWorker thread. It
// touches no project: the window merges the tags on its own thread once
// the run has finished. A fetch failure is thrown out of Step() (the
// worker reports it as failed).
class ItemDetailsFetch : public LongRun {
public:
    // No fetcher: the synchronisation's HTTP client, stopped by this run's stop.
    explicit ItemDetailsFetch(std::string url, SyncFetcher fetcher = nullptr);

    std::optional<UserMessage> Start() override { return std::nullopt; }
    bool Step(const StepBudget& budget) override;

    const std::string& URL() const { return url_; }
    const std::string& Page() const { return page_; }

private:
    std::string url_;
    SyncFetcher fetcher_;
    std::string page_;
    bool done_ = false;
};

} // namespace varnolt::app
