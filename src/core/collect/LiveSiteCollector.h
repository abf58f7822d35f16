#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "collect/AdmissionRules.h"
#include "collect/CollectionRun.h"
#include "collect/FoundOnRecords.h"
#include "collect/SpiderCrawler.h"
#include "collect/TimeEstimate.h"

namespace varnolt {

inline constexpr const char* kLiveBadStartURL = "Enter a full URL (include http://) to start  spidering!";

// Fetches a page with the HTTP client (used once per page at most, when the
// crawler answered "<h1>Bad Request</h1>"); throws on failure.
using PageFetcher = std::function<std::string(const std::string& url)>;
// The default fetcher: an HttpClient with agent "SiteMapVarnoltBot", HTTP/1.0.
PageFetcher MakeHttpPageFetcher();

// Builds the site map by crawling the live site from the project's
// LiveStartURL, one page per Tick(), within the project's crawl limits
// (LiveMaxPages, LiveMaxDepth). Start() checks and sets up the crawl;
// Tick() returns false once the crawl is over (queue empty or stop seen),
// after which Run().FinishStep() / Finish() ends the run with the spider's
// report sections.
class LiveSiteCollector {
public:
    LiveSiteCollector(DorvaneProject& project, RunEnvironment env,
                      std::unique_ptr<SpiderCrawler> crawler = nullptr, PageFetcher fallback = nullptr);

    // Returns the message to show when the crawl cannot start. Mends the
    // start URL (a bare host gets "/") and stores it in LiveStartURL.
    std::optional<std::string> Start();

    // One step; false when the crawl is over and the finish has begun.
    bool Tick();

    void Finish() { run_.FinishCollection(); }

    CollectionRun& Run() { return run_; }
    SpiderCrawler& Spider() { return *crawler_; }
    std::int64_t PagesFetched() const { return run_.Counters().admitted; }
    const std::vector<std::string>& FailureSources() const { return failureSources_; }
    const std::string& InvalidExtensionList() const { return invalidList_; }

private:
    void QueueAreaLinks(const std::string& pageText, const std::string& pageURL);
    void WriteSections(Report& report);
    void EndCrawl();

    DorvaneProject& project_;
    CollectionRun run_;
    std::unique_ptr<SpiderCrawler> crawler_;
    PageFetcher fallback_;
    std::optional<AdmissionRules> rules_;
    TimeEstimate estimate_;
    std::string changeFreq_;
    std::string startURL_;
    FoundOnRecords foundOn_;
    std::vector<std::string> failureSources_;
    std::string invalidList_;
    std::size_t rememberedQueue_ = 1;   // L
    std::size_t rememberedFailed_ = 0;  // F
    long maxPages_ = 0;
    bool pageLimitReached_ = false;
    bool crawling_ = false;
};

} // namespace varnolt
