/*
 * Runs one page fetch as a LongRun and keeps the page text for reading after the run.
 */
#include "app/editor/ItemDetailsFetch.h"

namespace varnolt::app {

ItemDetailsFetch::ItemDetailsFetch(std::string url, SyncFetcher fetcher)
    : url_(std::move(url)), fetcher_(fetcher ? std::move(fetcher) : MakeHttpSyncFetcher(StopToken())) {}

// Only the first step fetches; every step reports the run finished.
bool ItemDetailsFetch::Step(const StepBudget&) {
    if (!done_) {
        done_ = true;
        page_ = fetcher_(url_);
    }
    return true;
}

} // namespace varnolt::app
