#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "model/DateTime.h"
#include "model/PageExtras.h"
#include "net/RenderPool.h"
#include "net/RobotsTxt.h"
#include "sitemaps/SitemapWalk.h"
#include "text/UserText.h"

namespace varnolt {

// Reasons the crawl gives in fixed words for a URL it did not fetch. The
// failed list (and the project's crawl notes) keep the English text; a
// report words it in the reader's language (FixedFailureReason).
inline constexpr TextId kFailExceedsMaxLength = VARNOLT_TR("Crawler", "Exceeds maximum length");
inline constexpr TextId kFailNotHttp = VARNOLT_TR("Crawler", "Not an http or https URL");
inline constexpr TextId kFailDynamicURL = VARNOLT_TR("Crawler", "Dynamic URL");
inline constexpr TextId kFailBlockedByRobots = VARNOLT_TR("Crawler", "Blocked by robots.txt");
inline constexpr TextId kFailTooManyRedirects = VARNOLT_TR("Crawler", "Too many redirects");
// Reasons with a value in them: the crawler keeps them as marked texts
// (FailedReasonText) for a report to word them in the reader's language.
// %1 the pattern the URL matched.
inline constexpr TextId kFailAvoidPattern = VARNOLT_TR("Crawler", "Matches avoid pattern %1");
// %1 why robots.txt closes the whole site (no rule decided).
inline constexpr TextId kFailBlockedByRobotsBecause = VARNOLT_TR("Crawler", "Blocked by robots.txt (%1)");
// %1 the HTTP status of a redirect without a target.
inline constexpr TextId kFailNoLocation = VARNOLT_TR("Crawler", "HTTP %1 without a Location");
// %1 the address the page was sent to.
inline constexpr TextId kFailRedirectedOffSite = VARNOLT_TR("Crawler", "Redirected off the site to %1");
// %1 the address the page was sent to, %2 why that address is not fetched.
inline constexpr TextId kFailRedirectedTo = VARNOLT_TR("Crawler", "Redirected to %1: %2");

// The marked text of a reason written in fixed words; the reason itself
// (a server's answer, a reason with a URL or pattern) otherwise.
TextArg FixedFailureReason(const std::string& reason);

// The crawler behind the live-site run. It keeps three lists (to-do queue,
// done list, failed list), fetches one page per CrawlNext, finds that page's
// links itself and queues those in the crawl's domain that are in none of
// the lists. The run drives it step by step and may edit the to-do queue
// between steps. Indexes count from 0.
class Crawler {
public:
    struct Settings {
        std::string userAgent; // default "SiteMapVarnoltBot/<version>"
        long timeoutMs = 20000;
        std::size_t maxBodyBytes = std::size_t{32} << 20;
        int maxConnectionsPerHost = 4; // fetch-ahead width
        // Fetch-ahead fetches pages already waiting in the queue while the
        // program works on the last one; lists and results are the same as
        // without it. Off, or a robots.txt Crawl-delay, gives one request at
        // a time.
        bool fetchAhead = true;
        // libcurl CURLOPT_RESOLVE entries ("host:port:address"); lets tests
        // map host names to loopback addresses. Empty in normal use.
        std::vector<std::string> resolveHosts;
    };

    Crawler();
    explicit Crawler(Settings settings);
    ~Crawler();
    Crawler(const Crawler&) = delete;
    Crawler& operator=(const Crawler&) = delete;

    // Empties the three lists and forgets robots rules and avoid patterns.
    void Reset();
    // The crawl's domain (BaseDomain of the start URL).
    void Initialise(const std::string& domain);
    void SetMaxURLLength(long length);
    // The most links between the start URL and a page fetched (0: no
    // limit); links beyond it are not queued.
    void SetMaxDepth(long depth);
    // True when this crawl left a link out for lying beyond the depth limit.
    bool DepthLimitReached() const;
    // When true, URLs with "?" are left alone (never fetched; failed list).
    void SetIgnoreDynamic(bool ignore);
    // The most URLs with a query string one path (the URL before "?") may
    // have in the lists (0: no limit); links to further variants are not
    // queued. A session id in every link thus cannot make a crawl endless.
    void SetMaxQueryVariants(long variants);
    // The paths whose further variants were left out, with how many were.
    const std::map<std::string, std::int64_t>& QueryVariantsLeftOut() const;
    // An ignore-list pattern (wildcard language); matching URLs are not fetched.
    void AddAvoidPattern(const std::string& pattern);
    // Appends to the to-do queue (the start URL; image-map links, which lie
    // one link beyond the last page), escapes normalised as links are.
    void AddURL(const std::string& url);
    // Appends a URL read from the site's sitemaps: one link beyond the start.
    void AddSitemapURL(const std::string& url);
    // Fetches a file that is no page of the crawl (robots.txt, a sitemap)
    // whole, up to the sitemap protocol's 50 MB, following redirects; with
    // the crawler's agent, time-out and stop request. The lists and the
    // crawl delay's clock do not change.
    SitemapFetchResult FetchFile(const std::string& url);
    // Reads the site's robots.txt (per RFC 9309) for later decisions.
    void FetchRobots();
    // A stop request ends the fetch in progress (page or robots.txt) within
    // about a second, also while the server is silent, and CrawlNext then
    // returns nullopt at once: the interrupted URL stays first in the
    // queue, nothing is counted as failed, and no more is fetched.
    void SetStopToken(std::stop_token stop);
    // With settings, pages are rendered by the helper program (their
    // scripts run) instead of fetched: their links are those of the
    // rendered document, which is the page text. The lists, the rules and
    // robots.txt stay the crawler's; what is no HTML page is fetched plainly.
    // A page the renderer gives up (time-out, crashed or hung renderer,
    // script error page) fails with that reason. Call before crawling.
    void SetRendering(std::optional<RenderSettings> render);
    bool Rendering() const;

    // Takes URLs from the head of the queue until one is fetched; those that
    // cannot be fetched go to the failed list. Returns the fetched page's
    // text (UTF-8), or nullopt when the queue ran empty without a fetch or
    // a stop was seen (LastURL() is empty then). A URL that redirects within
    // the crawl gives the page of the redirect's target: LastURL() is the
    // target, and the target is fetched once however many URLs lead there
    // (a queue entry whose page came already this way is passed over and
    // counts as done). Redirects leaving the crawl's domain are not
    // followed (failed). Every entry taken from the queue ends in the done
    // or the failed list.
    std::optional<std::string> CrawlNext();

    // The URL of the page of the last CrawlNext (after redirects).
    const std::string& LastURL() const;
    // The queue entry that led to it, as it was linked (before redirects).
    const std::string& LastRequestedURL() const;
    // Last-Modified of the last page; a date before 1980 when it gave none.
    DateTime LastModified() const;
    // The X-Robots-Tag and Link headers the last page came with.
    const IndexingHeaders& LastIndexingHeaders() const;
    // The canonical links of the last page's head (HTML pages only), read
    // with its links.
    const std::vector<std::string>& LastCanonicalLinks() const;
    // The language alternates and images of the last page (HTML pages only).
    const PageExtras& LastExtras() const;

    std::size_t ToDoCount() const;
    const std::string& ToDoItem(std::size_t index) const;
    void RemoveToDoItem(std::size_t index);
    std::size_t DoneCount() const;
    const std::string& DoneItem(std::size_t index) const;
    std::size_t FailedCount() const;
    const std::string& FailedItem(std::size_t index) const;
    // Why a failed URL failed: "Exceeds maximum length", "Dynamic URL",
    // "Matches avoid pattern <p>", "Blocked by robots.txt", "Not an http or
    // https URL", "Redirected off the site to <url>", "Too many redirects",
    // or the fetch error ("HTTP 404 Not Found", "Operation timed out ...",
    // "The response is larger than <n> bytes").
    std::string FailedReason(std::size_t index) const;
    // The same reason as a marked text with its values (a fetch error as the
    // transfer words it).
    const UserText& FailedReasonText(std::size_t index) const;
    // True when the failed URL at index failed because the renderer gave its
    // page up; RenderFailureCount() counts those.
    bool FailedInRenderer(std::size_t index) const;
    std::size_t RenderFailureCount() const;

    // True when the URL is in any of the three lists, or is a page reached
    // through a redirect (exact comparison).
    bool IsKnown(const std::string& url) const;

    // Which robots.txt line decides about url; nullopt when robots.txt is
    // not obeyed or the rules of url's host have not been read yet.
    std::optional<RobotsVerdict> RobotsDecision(const std::string& url) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace varnolt
