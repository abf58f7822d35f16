/*
 * Marks site-map items as indexed by a search engine, either by fetching the engine's "site:"
 * result pages one at a time through a SearchFetcher or by walking a list of URLs read from a
 * file. Start() checks the input, builds the lower-cased URL lookup and resets the counters.
 * Step() then repeats units of work until the StepBudget's meter says to yield, publishing a
 * progress snapshot each time it hands back control. Each result page goes through
 * ReadResultPage(), which checks that the page could be read, marks matches through MarkIndexed()
 * and decides whether another page follows. Every way Step() ends a running check goes through
 * Finish().
 */
#include "editor/IndexCheck.h"

#include <curl/curl.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>

#include "collect/TagSync.h"
#include "net/HttpClient.h"
#include "net/UrlParts.h"
#include "text/Case.h"
#include "text/Format.h"
#include "text/PageTags.h"
#include "text/TextUtil.h"
#include "text/UserTextError.h"

namespace varnolt {

namespace {
// %1 as the search engine wrote it, or the list's length: neither was ever grouped.
constexpr TextId kIndexCountLabel = VARNOLT_TR("Progress", "Approximate Google Index Count: %1");
} // namespace

namespace {

// Escapes the query word so it stays one query value, e.g. "a b&c" becomes "a%20b%26c"; curl's
// buffer must be released with curl_free, so it is copied into a std::string first, and a null
// result is reported as out of memory.
std::string PercentEncoded(const std::string& text) {
    char* escaped = curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size()));
    if (!escaped) throw std::bad_alloc();
    std::string out(escaped);
    curl_free(escaped);
    return out;
}

// Formats with no decimals and no thousands grouping, rounding on the way: 12345.6 gives "12346".
std::string PlainDigits(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

// The predicate is never true, so only the deadline or a stop request on `stop` ends the wait. The
// mutex is local because nothing else notifies this condition variable. A pause of 1.5 seconds
// becomes a steady_clock deadline 1.5 s ahead, so wall-clock changes do not affect it.
void WaitUnlessStopped(double seconds, std::stop_token stop) {
    std::mutex mutex;
    std::unique_lock<std::mutex> lock(mutex);
    const auto due = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                            std::chrono::duration<double>(seconds));
    std::condition_variable_any().wait_until(lock, stop, due, [] { return false; });
}

// Results that cannot be read are an error, not an empty page: the page
// says how many it shows and fewer were found, or it shows none and gives
// no count at all.
void CheckResultsRead(const SearchResultPage& page) {
    const auto read = static_cast<std::int64_t>(page.results.size());
    if (page.shown) {
        // E.g. a page showing 100 with only 98 parsed throws here, while more parsed than shown
        // passes.
        if (read < *page.shown)
            throw UserTextError(Words(VARNOLT_TR("IndexCheck", "the result page lists %L1 results, but only %L2 of "
                                                               "them could be read."),
                                      *page.shown, read));
        return;
    }
    // With nothing read and no no-match marker, a reported total of exactly 0 falls through both
    // checks below and is accepted as an empty search.
    if (read > 0 || page.noMatch) return;
    if (page.total && *page.total > 0)
        throw UserTextError(
            Words(VARNOLT_TR("IndexCheck", "the result page reports about %1 results, but none of them could be read."),
                  PlainDigits(*page.total)));
    if (!page.total)
        throw UserTextError(VARNOLT_TR("IndexCheck", "the page shows neither results nor a count of them."));
}

} // namespace

IndexCheckLimits IndexCheckLimits::FromProject(const DorvaneProject& project) {
    IndexCheckLimits limits;
    // The configured maximum is capped by kMaxResultNumber; a pause setting of 7200 becomes 3600.
    limits.maxResults = std::min(LimitSetting(project.GoogleMaxResults(), kDefaultGoogleMaxResults), kMaxResultNumber);
    // At least a second, at most an hour.
    limits.pauseSeconds = static_cast<double>(
        std::min<std::int64_t>(LimitSetting(project.GooglePagePause(), kDefaultGooglePagePause), 3600));
    return limits;
}

std::optional<SearchEngine> SearchEngine::FromURL(const std::string& url) {
    const UrlParts parts = SplitURL(url);
    // Only http and https URLs with a host are accepted; anything else, or a text SplitURL cannot
    // split, gives nullopt.
    if (!parts.ok || (parts.scheme != "http" && parts.scheme != "https") || parts.host.empty()) return std::nullopt;
    SearchEngine engine;
    engine.scheme = parts.scheme;
    // A host holding a colon is bracketed so the port appended next stays separable: host ::1 with
    // port 8080 gives "[::1]:8080".
    engine.host = parts.host.find(':') != std::string::npos ? "[" + parts.host + "]" : parts.host;
    if (!parts.port.empty()) engine.host += ":" + parts.port;
    return engine;
}

SearchFetcher MakeHttpSearchFetcher(std::stop_token stop) {
    // The client lives in a shared_ptr captured by the lambda, so every copy of the returned
    // fetcher uses one client and one stop token; each call points that client at the new URL,
    // then fetches.
    auto client = std::make_shared<HttpClient>();
    client->SetStopToken(std::move(stop));
    client->SetUserAgent(kSearchUserAgent);
    return [client](const std::string& url) {
        client->SetURL(url);
        return client->Fetch();
    };
}

std::string SearchPageURL(const SearchEngine& engine, const std::string& queryWord, std::int64_t page) {
    // num=100 matches kResultsPerPage, which ReadResultPage uses to tell a full page from the last
    // one. Page 0 gets no start parameter, and page 2 adds start=200.
    std::string url = engine.Base() + "/search?q=+site:" + PercentEncoded(queryWord) +
                      "&num=100&hl=en&lr=&safe=off&as_qdr=all&filter=0";
    if (page >= 1) url += "&start=" + std::to_string(page * static_cast<std::int64_t>(kResultsPerPage));
    return url;
}

IndexCheck::IndexCheck(DorvaneProject& project, RunEnvironment env, SearchEngine engine, SearchFetcher fetcher)
    : project_(project), env_(std::move(env)), engine_(std::move(engine)),
      fetcher_(fetcher ? std::move(fetcher) : MakeHttpSearchFetcher(StopToken())), pause_(WaitUnlessStopped) {
    // Only the callbacks the caller left empty are filled from the system, so a caller can supply
    // its own clock.
    const RunEnvironment system = RunEnvironment::System();
    if (!env_.now) env_.now = system.now;
    if (!env_.secondsSinceMidnight) env_.secondsSinceMidnight = system.secondsSinceMidnight;
    // Items is 1-based, so this is the first item. An empty site map leaves the word empty, but
    // Start() refuses that site map before it looks at the word.
    if (const SiteMapItemPtr first = project_.SiteMap().Items(1)) queryWord_ = GetHostName(first->URL());
}

IndexCheck::IndexCheck(DorvaneProject& project, RunEnvironment env, IndexedList indexed)
    : IndexCheck(project, std::move(env), SearchEngine{}, [](const std::string&) { return std::string(); }) {
    fromList_ = true;
    indexedURLs_ = std::move(indexed.urls);
    listBadLines_ = indexed.badLines;
}

bool IndexCheck::NeedsQueryConfirmation() const {
    // List checks never ask, and one ConfirmQuery serves every later Start() on this object.
    return !fromList_ && !queryConfirmed_ && project_.SiteMap().Count() >= kIndexQueryConfirmItems;
}

void IndexCheck::ConfirmQuery(std::string queryWord) {
    queryWord_ = std::move(queryWord);
    queryConfirmed_ = true;
}

std::optional<UserMessage> IndexCheck::Start() {
    // Every refusal happens before any state is reset, so after a refused Start() running_ stays
    // false and Step() returns true at once.
    if (project_.SiteMap().Count() == 0)
        return UserMessage::Warning(kDataRequiredTitle, VARNOLT_TR("IndexCheck", "The sitemap has no items to check."));
    if (NeedsQueryConfirmation()) return UserMessage::Information(kIndexQueryTitle, kIndexQueryCaption);
    if (!fromList_ && queryWord_.empty())
        return UserMessage::Warning(VARNOLT_TR("IndexCheck", "Input Required!"),
                                    VARNOLT_TR("IndexCheck", "Enter the Google site index query."));

    // The first item in site-map order wins among URLs equal but for case.
    byURL_.clear();
    // emplace keeps an existing key, which is what lets the first item win; the lower-cased key
    // makes each lookup blind to case.
    for (const SiteMapItemPtr& item : project_.SiteMap().All()) byURL_.emplace(LowerCase(item->URL()), item);
    page_ = 0;
    limits_ = IndexCheckLimits::FromProject(project_);
    seen_.clear();
    note_ = {};
    if (fromList_ && listBadLines_ == 1)
        note_ = VARNOLT_TR("IndexCheck", "1 line of the list could not be read (a quote left open, or no URL).");
    else if (fromList_ && listBadLines_ > 1)
        note_ = Counted(
            VARNOLT_TR_N("IndexCheck", "%Ln lines of the list could not be read (a quote left open, or no URL)."),
            listBadLines_);
    running_ = true;
    labels_.progress = kIndexRefreshingLabel;
    labels_.collected = Words(kIndexScannedLabel, 0);
    labels_.remaining = kIndexCountQueryingLabel;
    labels_.timeRemaining = kTimeCalculating;
    startSeconds_ = env_.secondsSinceMidnight();
    // Publishing before any page is read shows the starting labels at once.
    Publish();
    return std::nullopt;
}

bool IndexCheck::Step(const StepBudget& budget) {
    // Over, or never started: nothing to do.
    if (!running_) return true;
    // Each loop pass is one unit of work, either one list URL or one result page, and after each
    // one the meter decides whether the budget is spent.
    BudgetMeter meter(budget);
    while (true) {
        if (StopRequested()) {
            Finish();
            return true;
        }
        bool more = false;
        if (fromList_) {
            // List mode marks the next URL and shows how many have been read against the list's
            // length. An empty list gives more == false and finishes at once.
            if (listDone_ < indexedURLs_.size()) MarkIndexed(indexedURLs_[listDone_++]);
            scanned_ = static_cast<std::int64_t>(listDone_);
            labels_.collected = Words(kIndexScannedLabel, scanned_);
            labels_.remaining = Words(kIndexCountLabel, indexedURLs_.size());
            more = listDone_ < indexedURLs_.size();
        } else {
            if (page_ > 0) {
                // Every page after the first waits for the pause. A stop during the wait goes back
                // to the loop top, which finishes instead of fetching.
                pause_(limits_.pauseSeconds, StopToken());
                if (StopRequested()) continue;
            }
            try {
                more = ReadResultPage();
            } catch (const std::exception& e) {
                failure_ = UserMessage::Error(kDataCollectErrorTitle, Words(kDataCollectErrorText, ErrorText(e)));
            }
        }
        if (!more) {
            Finish();
            return true;
        }
        // To yield, publish and return false so the caller calls Step() again; the member state
        // lets the next call resume where this one stopped.
        if (meter.Count()) {
            Publish();
            return false;
        }
    }
}

bool IndexCheck::ReadResultPage() {
    const std::string text = fetcher_(SearchPageURL(engine_, queryWord_, page_));
    const SearchResultPage page = ReadSearchResultPage(text, engine_.Base());
    CheckResultsRead(page);
    // fresh counts results whose lower-cased URL was not in seen_ from earlier pages. A page made
    // up only of repeats ends the check below.
    std::size_t fresh = 0;
    for (const SearchResult& result : page.results) {
        fresh += seen_.insert(LowerCase(result.url)).second ? 1 : 0;
        MarkIndexed(result.url);
    }
    // A short page, one with fewer than 100 results, is taken as the engine's last: its results
    // are added to the count and the check ends.
    if (page.results.size() < kResultsPerPage) {
        scanned_ += static_cast<std::int64_t>(page.results.size());
        return false;
    }
    // On a full page the scanned count is not counted here; it is the number the engine gave its
    // 100th result.
    scanned_ = page.results[kResultsPerPage - 1].number;
    labels_.collected = Words(kIndexScannedLabel, scanned_);
    if (page.total) {
        total_ = page.total;
        labels_.remaining = Words(kIndexCountLabel, PlainDigits(*page.total));
    }
    ++page_;
    if (fresh == 0) {
        note_ = Counted(VARNOLT_TR_N("IndexCheck", "The search engine gave only results it had given before: the "
                                                   "check ended after %Ln result pages."),
                        page_);
        return false;
    }
    // With maxResults 1000, the tenth page makes 10*100 = 1000 and ends the check; with maxResults
    // 150, the second page (200 >= 150) ends it.
    if (page_ * static_cast<std::int64_t>(kResultsPerPage) >= limits_.maxResults) {
        note_ =
            Words(VARNOLT_TR("IndexCheck",
                             "Result limit reached: the check read the first %L1 results; the engine may know more."),
                  page_ * static_cast<std::int64_t>(kResultsPerPage));
        return false;
    }
    return true;
}

void IndexCheck::MarkIndexed(const std::string& url) {
    const auto found = byURL_.find(LowerCase(url));
    if (found == byURL_.end()) return;
    // marked_ counts only items not already on Google, so a URL repeated across pages adds
    // nothing. URLs that are not in the site map returned above.
    if (!found->second->OnGoogle()) ++marked_;
    found->second->SetOnGoogle(true);
    project_.SetDirty(true);
}

void IndexCheck::Publish() {
    ProgressSnapshot snapshot = labels_;
    snapshot.done = scanned_;
    if (fromList_) {
        // queued is the work left: in list mode, the URLs not yet processed; in page mode, the
        // engine's reported total minus scanned, clamped at 0. Without a total it stays as labels_
        // had it.
        snapshot.queued = static_cast<std::int64_t>(indexedURLs_.size() - listDone_);
    } else if (total_) {
        snapshot.queued = std::max<std::int64_t>(0, static_cast<std::int64_t>(*total_) - scanned_);
    }
    snapshot.failed = failure_ ? 1 : 0;
    snapshot.elapsedSeconds = SecondsBetween(startSeconds_, env_.secondsSinceMidnight());
    snapshot.finished = finished_;
    // A pending stop overrides the progress line.
    if (StopRequested()) snapshot.progress = kSyncStopping;
    PublishProgress(std::move(snapshot));
}

void IndexCheck::Finish() {
    running_ = false;
    finished_ = true;
    project_.SetLastGoogleIndex(env_.now());
    // Publish runs after finished_ is set, so the final snapshot reports the check as finished,
    // together with any failure.
    completion_ = FinishRefresh(env_);
    Publish();
}

} // namespace varnolt
