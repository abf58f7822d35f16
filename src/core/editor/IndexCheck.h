#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "collect/RunEnvironment.h"
#include "editor/IndexedList.h"
#include "editor/SearchResultPage.h"
#include "model/DorvaneProject.h"
#include "run/LongRun.h"
#include "run/UserMessage.h"

namespace varnolt {

// Site maps of this many items or more ask for the query first.
inline constexpr std::int32_t kIndexQueryConfirmItems = 500;
inline constexpr std::size_t kResultsPerPage = 100;
inline constexpr const char* kSearchUserAgent =
    "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; .NET CLR 1.0.3705; .NET CLR 1.1.4322)";
inline constexpr TextId kIndexQueryTitle = VARNOLT_TR("IndexCheck", "Google Results Limit");
inline constexpr TextId kIndexQueryCaption = VARNOLT_TR(
    "IndexCheck", "Your current Sitemap has over 500 pages.  Google limits the number of results it will provide on a "
                  "given query to between 500 and 1,000 pages.  As a result the basic domain name query for your site "
                  "may not return all of your indexed items. ");

// A check, or a list of indexed pages, that could not be read (%1: why).
inline constexpr TextId kDataCollectErrorTitle = VARNOLT_TR("IndexCheck", "Data Collect Error");
inline constexpr TextId kDataCollectErrorText =
    VARNOLT_TR("IndexCheck", "There was an error collecting the specified data: %1");

// The progress panel's lines as a check starts.
inline constexpr TextId kIndexRefreshingLabel = VARNOLT_TR("Progress", "Refreshing Google Index Data...");
inline constexpr TextId kIndexScannedLabel = VARNOLT_TR("Progress", "Index Items Scanned So Far: %1");
inline constexpr TextId kIndexCountQueryingLabel =
    VARNOLT_TR("Progress", "Approximate Google Index Count: Querying...");

// The web search the check reads result pages from.
struct SearchEngine {
    std::string scheme = "http";
    std::string host = "www.google.com"; // may carry a port: "127.0.0.1:8080"

    std::string Base() const { return scheme + "://" + host; }
    // "http://127.0.0.1:8080" -> scheme and host; nullopt for other texts.
    static std::optional<SearchEngine> FromURL(const std::string& url);
};

// Fetches a result page as text; throws HttpError or any std::exception.
using SearchFetcher = std::function<std::string(const std::string& url)>;
// Waits between two result pages; ends early when the stop token is set.
using SearchPause = std::function<void(double seconds, std::stop_token stop)>;

// How far a check of result pages goes, from the project's GoogleMaxResults
// and GooglePagePause: at most maxResults results (read a hundred a page,
// at least one page), and at least pauseSeconds (1 or more) between two
// result pages. Texts that are no number give the defaults.
struct IndexCheckLimits {
    std::int64_t maxResults = 1000;
    double pauseSeconds = 1;
    static IndexCheckLimits FromProject(const DorvaneProject& project);
};
// An HttpClient sending the browser agent text kSearchUserAgent.
SearchFetcher MakeHttpSearchFetcher(std::stop_token stop = {});

// The result page address for `queryWord` (what follows "site:"), page 0,
// 1, 2, ... of a hundred results each. The word is percent-encoded, so a
// word with a space, "&" or "#" stays one query value.
std::string SearchPageURL(const SearchEngine& engine, const std::string& queryWord, std::int64_t page);

// Marks the site-map items that a search engine has indexed (OnGoogle):
// either by reading the engine's "site:" result pages, one page per unit
// of a step, or from a list of indexed URLs exported from the engine's
// webmaster console. A result marks the first item, in site-map order,
// whose URL equals it without regard to letter case; earlier marks stay.
// However the check ends (all read, stopped, failed), LastGoogleIndex
// becomes the current time. Each check is a fresh object.
//
// An engine that always has another page cannot keep a check going: it ends
// at the result limit, or at a page that brings no result not seen before,
// and waits the pause before every page after the first (LimitNote() then
// says why it ended). A page whose results cannot be read (fewer than the
// page says it shows, or none and no count of them) ends the check with an
// error rather than a success that marked nothing.
class IndexCheck : public LongRun {
public:
    IndexCheck(DorvaneProject& project, RunEnvironment env, SearchEngine engine, SearchFetcher fetcher = nullptr);
    IndexCheck(DorvaneProject& project, RunEnvironment env, IndexedList indexed);

    // What follows "site:": the host of the first item's URL by default.
    const std::string& QueryWord() const { return queryWord_; }
    // True for result pages of a site map of 500 items or more until the
    // caller has confirmed (or changed) the query with ConfirmQuery.
    bool NeedsQueryConfirmation() const;
    void ConfirmQuery(std::string queryWord);
    // Replaces the wait between result pages (tests).
    void SetPause(SearchPause pause) { pause_ = std::move(pause); }

    // Refuses an empty site map and an empty query word; asks for the
    // query confirmation (title "Google Results Limit") while it is needed.
    std::optional<UserMessage> Start() override;
    // True at once when Start() refused or was not called.
    bool Step(const StepBudget& budget) override;

    bool Running() const { return running_; }
    // Result pages read so far (the page counter).
    std::int64_t PagesRead() const { return page_; }
    // Items newly marked by this check.
    std::int64_t Marked() const { return marked_; }
    // The error that ended the check ("Data Collect Error"), if one did.
    const std::optional<UserMessage>& Failure() const { return failure_; }
    // "Data Collection Complete!" once the check is over.
    const std::optional<UserMessage>& Completion() const { return completion_; }
    // Why the check ended before the engine ran out of results (the result
    // limit, or a page of results seen before), or how many lines of an
    // indexed-pages list could not be read; empty otherwise.
    const UserText& Note() const { return note_; }

private:
    bool ReadResultPage();
    void MarkIndexed(const std::string& url);
    void Publish();
    void Finish();

    DorvaneProject& project_;
    RunEnvironment env_;
    SearchEngine engine_;
    SearchFetcher fetcher_;
    SearchPause pause_;
    IndexCheckLimits limits_;
    std::unordered_set<std::string> seen_; // result URLs read, lower-cased
    UserText note_;
    bool fromList_ = false;
    std::vector<std::string> indexedURLs_;
    std::int64_t listBadLines_ = 0;
    std::string queryWord_;
    bool queryConfirmed_ = false;
    std::unordered_map<std::string, SiteMapItemPtr> byURL_;
    bool running_ = false;
    bool finished_ = false;
    std::int64_t page_ = 0;
    std::size_t listDone_ = 0;
    std::int64_t scanned_ = 0;
    std::int64_t marked_ = 0;
    std::optional<double> total_;
    double startSeconds_ = 0;
    ProgressSnapshot labels_;
    std::optional<UserMessage> failure_;
    std::optional<UserMessage> completion_;
};

} // namespace varnolt
