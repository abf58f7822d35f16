/*
 * Re-reads title, meta tags, size, alternates and images of chosen site-map items, one page per
 * loop turn, within the step budget the run is given. The constructor picks the page source: a
 * given fetcher, or else an HTTP client that Start replaces with a rendered-page reader when the
 * project renders pages. Start resets the counters, labels and time estimate. Step then calls
 * SyncOne for each position until the list ends, a stop is requested, or a stop cuts a fetch
 * short, and in every such case Finish ends the run. Publish adds the counts and times to the
 * shared labels_ snapshot and hands it to the progress display.
 */
#include "collect/TagSync.h"

#include <memory>

#include "collect/CollectionRun.h"
#include "net/HtmlLinks.h"
#include "net/HttpClient.h"
#include "text/Format.h"
#include "text/PageTags.h"

namespace varnolt {

// The client is held by a shared_ptr, so every copy of the returned function uses one client and
// its stop token; each call sets the URL and then fetches.
SyncFetcher MakeHttpSyncFetcher(std::stop_token stop) {
    auto client = std::make_shared<HttpClient>();
    client->SetStopToken(std::move(stop));
    return [client](const std::string& url) {
        client->SetURL(url);
        return client->Fetch();
    };
}

// With no playWave set, no sound is played and only the message is returned.
UserMessage FinishRefresh(const RunEnvironment& env) {
    if (env.playWave) env.playWave(env.SoundPath("complete.wav"), true);
    return UserMessage::Warning(kSyncCompleteTitle, kSyncComplete);
}

// render_ is set only when no fetcher is given, and the HTTP fetcher built here is then replaced
// in Start. onStop_ is the last member, so it is built after the members its callback uses. If a
// stop was already requested, std::stop_callback runs the callback at once, inside this
// constructor.
TagSync::TagSync(DorvaneProject& project, RunEnvironment env, std::vector<std::int32_t> positions, bool updateLastMod,
                 SyncFetcher fetcher)
    : project_(project), env_(std::move(env)), render_(fetcher ? std::nullopt : ProjectRenderSettings(project)),
      fetcher_(fetcher ? std::move(fetcher) : MakeHttpSyncFetcher(StopToken())), positions_(std::move(positions)),
      updateLastMod_(updateLastMod), onStop_(StopToken(), [this] {
          ProgressSnapshot now = Progress();
          if (now.finished) return;
          now.progress = kSyncStopping;
          PublishProgress(std::move(now));
      }) {
    // Missing clock functions are taken from the system, so SyncOne and Publish can call them
    // without checking.
    const RunEnvironment system = RunEnvironment::System();
    if (!env_.secondsSinceMidnight) env_.secondsSinceMidnight = system.secondsSinceMidnight;
    if (!env_.today) env_.today = system.today;
}

std::optional<UserMessage> TagSync::Start() {
    // running_ stays false, so a later Step returns true at once.
    if (positions_.empty())
        return UserMessage::Warning(kDataRequiredTitle,
                                    VARNOLT_TR("TagSync", "Select the items to synchronize first."));
    if (render_) {
        // A missing renderer gives its message and the run never starts.
        if (auto missing = LocateRenderer(*render_)) return missing;
        rendered_ = std::make_shared<RenderedPageReader>(*render_, StopToken());
        // The reader is shared with this lambda; SyncOne also uses rendered_ to ask for later
        // pages ahead of time.
        fetcher_ = [reader = rendered_](const std::string& url) { return reader->Read(url); };
        labels_.mode = RenderModeLabel(*render_, 0);
    }
    step_ = 0;
    running_ = true;
    labels_.collected = Words(kSynchronizedLabel, 0);
    labels_.remaining = Words(kLeftToSynchronizeLabel, positions_.size());
    labels_.timeRemaining = kTimeCalculating;
    startSeconds_ = env_.secondsSinceMidnight();
    estimate_.Start(startSeconds_);
    // Without this, an estimate from an earlier run could hold back the first new label by up to a
    // second.
    estimate_.ForgetLastEstimate();
    Publish();
    return std::nullopt;
}

// Each loop turn handles one position. When meter.Count() says the budget is spent, the progress
// is published and false asks to be called again; true means the run is over.
bool TagSync::Step(const StepBudget& budget) {
    // Over, or never started: nothing to do.
    if (!running_) return true;
    BudgetMeter meter(budget);
    while (true) {
        if (StopRequested() || step_ >= positions_.size()) {
            Finish();
            return true;
        }
        labels_.progress = VARNOLT_TR("Progress", "Data Synchronization In Progress...");
        // A position that no longer leads to an item has nothing to refresh.
        if (const SiteMapItemPtr item = project_.SiteMap().Items(positions_[step_])) {
            // A stop that cut the page's fetch short leaves the item as it was.
            if (!SyncOne(*item)) {
                // step_ is not advanced, so Done() does not count the page whose fetch was cut
                // short.
                Finish();
                return true;
            }
        }
        ++step_;
        // Checking right after advancing lets the last page end the run in this call rather than
        // in one more Step.
        if (step_ >= positions_.size()) {
            Finish();
            return true;
        }
        if (meter.Count()) {
            Publish();
            return false;
        }
    }
}

// done is step_ before this page counts. For example, with 100 positions and step_ 40 the labels
// read 40 synchronized and 60 left.
bool TagSync::SyncOne(cvSiteMapItem& item) {
    const std::int64_t total = static_cast<std::int64_t>(positions_.size());
    const std::int64_t done = static_cast<std::int64_t>(step_);
    if (rendered_) {
        // The next pages render while this one is read.
        const std::size_t ahead = static_cast<std::size_t>(rendered_->Settings().pages);
        // Asks for positions step_+1 up to step_+ahead-1. With pages 4 and step_ 10, positions 11,
        // 12 and 13 are asked for, and positions without an item are skipped.
        for (std::size_t k = step_ + 1; k < positions_.size() && k < step_ + ahead; ++k) {
            if (const SiteMapItemPtr next = project_.SiteMap().Items(positions_[k]))
                rendered_->Ahead(std::string(next->URL()));
        }
    }
    std::string text;
    try {
        text = fetcher_(std::string(item.URL()));
    } catch (const HttpError& e) {
        // A fetch ended by a stop returns before the item is changed.
        if (e.stopped()) return false;
        // Any other HTTP failure becomes a title the 404 highlight finds: status 404 with text
        // "Not Found" gives "<title> 404 Error Not Found...</title>".
        text = " <title> " + std::to_string(e.status()) + " Error " + e.what() + "...</title>";
    } catch (const std::exception& e) {
        // Failures that are not HTTP errors get status 0.
        text = std::string(" <title> 0 Error ") + e.what() + "...</title>";
    }
    if (rendered_) labels_.mode = RenderModeLabel(rendered_->Settings(), rendered_->Failures());
    labels_.collected = Words(kSynchronizedLabel, done);
    labels_.remaining = Words(kLeftToSynchronizeLabel, total - done);
    const double now = env_.secondsSinceMidnight();
    UserText estimate = estimate_.Update(now, done, total - done);
    // An empty text means the label stays, so the previous estimate is kept.
    if (!estimate.Empty()) labels_.timeRemaining = std::move(estimate);
    // Uses the same threshold of 31 as TimeEstimate, and until then estimateSeconds_ keeps -1.
    // Started 100 s ago with done 40 of 100, this gives 100 / 40 x 60 = 150 s.
    if (done >= 31) {
        estimateSeconds_ =
            SecondsBetween(startSeconds_, now) / static_cast<double>(done) * static_cast<double>(total - done);
    }

    if (updateLastMod_) item.SetLastMod(env_.today());
    item.SetTitle(GetTitleTag(text));
    item.SetPageSize(CharacterCount(text));
    item.SetKeywords(GetMetaKeywords(text));
    item.SetDescription(GetMetaDescription(text));
    PageExtras extras = ReadPageExtras(text, std::string(item.URL()));
    item.SetAlternates(std::move(extras.alternates));
    item.SetImages(std::move(extras.images));
    // The item is rewritten even when the text is only an error title, so the project is always
    // marked as changed.
    project_.SetDirty(true);
    return true;
}

void TagSync::Publish() {
    ProgressSnapshot snapshot = labels_;
    snapshot.done = static_cast<std::int64_t>(step_);
    snapshot.queued = static_cast<std::int64_t>(positions_.size() - step_);
    snapshot.elapsedSeconds = SecondsBetween(startSeconds_, env_.secondsSinceMidnight());
    snapshot.estimateSeconds = estimateSeconds_;
    snapshot.finished = finished_;
    // A pending stop overrides whatever progress label was set.
    if (StopRequested()) snapshot.progress = kSyncStopping;
    PublishProgress(std::move(snapshot));
}

// completion_ is set on every end, including a stop or a cut-short fetch.
void TagSync::Finish() {
    running_ = false;
    finished_ = true;
    completion_ = FinishRefresh(env_);
    Publish();
}

} // namespace varnolt
