#include "collect/TagSync.h"

#include <memory>

#include "collect/CollectionRun.h"
#include "net/HttpClient.h"
#include "text/Format.h"
#include "text/PageTags.h"

namespace varnolt {

SyncFetcher MakeHttpSyncFetcher() {
    auto client = std::make_shared<HttpClient>();
    return [client](const std::string& url) {
        client->SetURL(url);
        return client->Fetch();
    };
}

TagSync::TagSync(DorvaneProject& project, RunEnvironment env, SyncFetcher fetcher)
    : project_(project), env_(std::move(env)), fetcher_(fetcher ? std::move(fetcher) : MakeHttpSyncFetcher()) {
    if (!env_.secondsSinceMidnight) env_.secondsSinceMidnight = RunEnvironment::System().secondsSinceMidnight;
    if (!env_.today) env_.today = [] { return TodayText(); };
}

bool TagSync::Start(std::vector<std::int32_t> positions, bool updateLastMod) {
    if (positions.empty()) return false;
    positions_ = std::move(positions);
    updateLastMod_ = updateLastMod;
    step_ = 0;
    stop_ = false;
    running_ = true;
    labels_.collected = "URLs Synchronized So Far: 0";
    labels_.remaining =
        "Known URLs Left to Synchronize: " + FormatCount(static_cast<std::int64_t>(positions_.size()));
    labels_.timeRemaining = kTimeCalculating;
    estimate_.Start(env_.secondsSinceMidnight());
    estimate_.ForgetLastEstimate();
    return true;
}

void TagSync::RequestStop() {
    if (!running_) return;
    stop_ = true;
    labels_.progress = "Stopping...";
}

bool TagSync::Step() {
    if (!running_) return false;
    if (stop_ || step_ >= positions_.size()) {
        FinishRefresh();
        return false;
    }
    labels_.progress = "Data Synchronization In Progress...";
    const SiteMapItemPtr item = project_.SiteMap().Items(positions_[step_]);
    const std::int64_t total = static_cast<std::int64_t>(positions_.size());
    const std::int64_t done = static_cast<std::int64_t>(step_);
    if (!item) {
        // The row no longer leads to an item: nothing to refresh.
        ++step_;
        return true;
    }
    std::string text;
    try {
        text = fetcher_(item->URL());
    } catch (const HttpError& e) {
        text = " <title> " + std::to_string(e.status()) + " Error " + e.what() + "...</title>";
    } catch (const std::exception& e) {
        text = std::string(" <title> 0 Error ") + e.what() + "...</title>";
    }
    labels_.collected = "URLs Synchronized So Far: " + FormatCount(done);
    labels_.remaining = "Known URLs Left to Synchronize: " + FormatCount(total - done);
    const std::string estimate = estimate_.Update(env_.secondsSinceMidnight(), done, total - done);
    if (!estimate.empty()) labels_.timeRemaining = estimate;

    if (updateLastMod_) item->SetLastMod(env_.today());
    item->SetTitle(GetTitleTag(text));
    item->SetPageSize(CharacterCount(text));
    item->SetKeywords(GetMetaKeywords(text));
    item->SetDescription(GetMetaDescription(text));
    ++step_;
    project_.SetDirty(true);
    return true;
}

void TagSync::FinishRefresh() {
    running_ = false;
    if (env_.playWave) env_.playWave(env_.SoundPath("complete.wav"), true);
}

} // namespace varnolt
