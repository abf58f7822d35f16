#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <unordered_map>
#include <vector>

#include "collect/AdmissionRules.h"
#include "collect/CollectionRun.h"
#include "collect/FoundOnRecords.h"
#include "collect/JavaScriptRendering.h"
#include "collect/SpiderCrawler.h"
#include "collect/TimeEstimate.h"
#include "model/CrawlNote.h"
#include "sitemaps/SitemapWalk.h"

namespace varnolt {

inline constexpr TextId kLiveBadStartURLTitle = VARNOLT_TR("LiveCollector", "Invalid URL");
inline constexpr TextId kLiveBadStartURL =
    VARNOLT_TR("LiveCollector", "Enter a full URL (include http://) to start  spidering!");

// Fetches a page with the HTTP client (used once per page at most, when the
// crawler answered "<h1>Bad Request</h1>"); throws on failure.
using PageFetcher = std::function<std::string(const std::string& url)>;
// The default fetcher: an HttpClient with agent "SiteMapVarnoltBot", HTTP/1.0;
// a stop request of `stop` ends its fetch.
PageFetcher MakeHttpPageFetcher(std::stop_token stop = {});

// Builds the site map by crawling the live site from the project's
// LiveStartURL, within the project's crawl limits (LiveMaxPages,
// LiveMaxDepth). Start() checks and sets up the crawl; each Step() fetches
// pages (one unit each) until the queue is empty or a stop is seen, then
// merges the results with the spider's report sections.
//
// With RespectCanonical on, a page whose canonical link names another page
// of the site is left out (its links, and the canonical page, are still
// followed). A page sent with an X-Robots-Tag noindex for all robots or
// ours is left out as the head's noindex leaves it out. With
// LiveReadSitemaps on, once the links are exhausted the site's own
// sitemaps (robots.txt's Sitemap lines and /sitemap.xml) are read and the
// pages they list that no link reached are queued, found on the sitemap.
// What the crawl learned about the URLs it did not list is stored in the
// project's crawl notes.
class LiveSiteCollector final : public CollectionRun {
public:
    LiveSiteCollector(DorvaneProject& project, RunEnvironment env, std::unique_ptr<SpiderCrawler> crawler = nullptr,
                      PageFetcher fallback = nullptr);

    SpiderCrawler& Spider() { return *crawler_; }
    std::int64_t PagesFetched() const { return Counters().admitted; }
    const std::vector<std::string>& FailureSources() const { return failureSources_; }
    const Report& InvalidExtensionList() const { return invalidList_; }
    // Problems met reading the site's own sitemaps.
    const std::vector<SitemapProblem>& SitemapProblems() const { return sitemapProblems_; }

protected:
    // Mends the start URL (a bare host gets "/") and stores it in
    // LiveStartURL; refuses a URL without "//", and a rendered crawl when
    // the renderer program is missing.
    std::optional<UserMessage> Open() override;
    bool Collect(BudgetMeter& meter) override;
    void FillProgress(ProgressSnapshot& snapshot) const override;

private:
    // One page; false when the crawl is over.
    bool CrawlOnePage();
    void QueueAreaLinks(const std::string& pageText, const std::string& pageURL);
    // One step of reading the site's sitemaps once the queue ran empty;
    // false when there is nothing (more) to read.
    bool ReadSiteSitemaps();
    void QueueSitemapURLs();
    void Note(const std::string& url, CrawlNoteKind kind, std::string detail);
    void WriteSections(Report& report);
    void WriteRenderSection(Report& report);
    void EndCrawl();
    void ReportQueryVariantsLeftOut(Report& report);

    DorvaneProject& project_;
    std::unique_ptr<SpiderCrawler> crawler_;
    PageFetcher fallback_;
    std::optional<AdmissionRules> rules_;
    TimeEstimate estimate_;
    double estimateSeconds_ = -1;
    std::string changeFreq_;
    std::string startURL_;
    FoundOnRecords foundOn_;
    std::vector<std::string> failureSources_;
    Report invalidList_;
    std::size_t rememberedQueue_ = 1;  // L
    std::size_t rememberedFailed_ = 0; // F
    std::int64_t queued_ = 1;
    std::optional<RenderSettings> render_;
    long maxPages_ = 0;
    bool pageLimitReached_ = false;
    bool crawling_ = false;

    bool respectCanonical_ = true;
    enum class SitemapPhase { Off, Waiting, Reading, Done };
    SitemapPhase sitemapPhase_ = SitemapPhase::Off;
    std::unique_ptr<SitemapWalk> sitemapWalk_;
    std::vector<SitemapProblem> sitemapProblems_;
    // URLs queued from a sitemap (as queued), with the sitemap.
    std::unordered_map<std::string, std::string> sitemapOrigin_;
    std::vector<CrawlNote> notes_;
    Report canonicalList_;
    Report otherHostList_;
    Report conflictList_;
    std::string headerNoindexList_;
    Report sitemapOnlyList_;
};

} // namespace varnolt
