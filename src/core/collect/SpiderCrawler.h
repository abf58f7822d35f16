#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "model/DateTime.h"
#include "model/PageExtras.h"
#include "net/CurlTransfer.h"
#include "net/RenderPool.h"
#include "sitemaps/SitemapWalk.h"
#include "text/UserText.h"

namespace varnolt {

// What the live-site run asks of its crawler (the Crawler's operations, one
// for one). The run talks to this interface so that its bookkeeping can be
// exercised against a scripted crawler as well as a real one.
class SpiderCrawler {
public:
    virtual ~SpiderCrawler() = default;
    virtual void Reset() = 0;
    virtual void Initialise(const std::string& domain) = 0;
    virtual void SetMaxURLLength(long length) = 0;
    virtual void SetIgnoreDynamic(bool ignore) = 0;
    virtual void AddAvoidPattern(const std::string& pattern) = 0;
    virtual void AddURL(const std::string& url) = 0;
    virtual void FetchRobots() = 0;
    // A stop request ends a fetch in progress; CrawlNext then returns
    // nullopt without counting the interrupted URL as failed.
    virtual void SetStopToken(std::stop_token stop) = 0;
    virtual std::optional<std::string> CrawlNext() = 0;
    // The page of the last CrawlNext, after redirects within the site.
    virtual const std::string& LastURL() const = 0;
    // The queue entry that led to it, as the site linked it.
    virtual const std::string& LastRequestedURL() const = 0;
    virtual DateTime LastModified() const = 0;
    virtual std::size_t ToDoCount() const = 0;
    virtual const std::string& ToDoItem(std::size_t index) const = 0;
    virtual void RemoveToDoItem(std::size_t index) = 0;
    // Entries taken from the queue that did not fail (pages fetched, and
    // entries whose page came earlier through a redirect).
    virtual std::size_t DoneCount() const = 0;
    virtual std::size_t FailedCount() const = 0;
    virtual const std::string& FailedItem(std::size_t index) const = 0;
    virtual bool IsKnown(const std::string& url) const = 0;
    // The crawl's depth limit (0: none) and whether it left links out.
    virtual void SetMaxDepth(long) {}
    virtual bool DepthLimitReached() const { return false; }
    // The most query-string variants of one path (0: none) and the paths
    // whose further variants were left out, with their counts.
    virtual void SetMaxQueryVariants(long) {}
    virtual std::map<std::string, std::int64_t> QueryVariantsLeftOut() const { return {}; }
    // Why the failed URL at index failed; empty when not known.
    virtual std::string FailedReason(std::size_t) const { return {}; }
    // The same reason as a marked text with its values, for a report in the
    // reader's language; by default the reasons in fixed words are marked
    // and the others taken as they are.
    virtual UserText FailedReasonText(std::size_t index) const;
    // The X-Robots-Tag and Link headers of the page of the last CrawlNext.
    virtual const IndexingHeaders& LastIndexingHeaders() const;
    // The canonical links of the last page's head, read with its links;
    // null when this crawler does not read them (the caller reads them).
    virtual const std::vector<std::string>* LastCanonicalLinks() const { return nullptr; }
    // Appends a URL read from one of the site's sitemaps to the to-do queue,
    // one link away from the start page.
    virtual void AddSitemapURL(const std::string& url) { AddURL(url); }
    // Fetches a file of the site that is no page of the crawl (robots.txt,
    // a sitemap) whole, as the crawler fetches (its agent, time-out and stop
    // request); the lists do not change.
    virtual SitemapFetchResult FetchFile(const std::string& url);
    // The language alternates and images of the last page.
    virtual const PageExtras& LastExtras() const {
        static const PageExtras none;
        return none;
    }
    // Pages rendered with their scripts run (Crawler::SetRendering), and the
    // failed URLs whose page the renderer gave up.
    virtual void SetRendering(std::optional<RenderSettings>) {}
    virtual bool FailedInRenderer(std::size_t) const { return false; }
    virtual std::size_t RenderFailureCount() const { return 0; }
};

// The real crawler behind the interface.
std::unique_ptr<SpiderCrawler> MakeSpiderCrawler();

} // namespace varnolt
