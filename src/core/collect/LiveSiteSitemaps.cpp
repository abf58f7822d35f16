// The live crawl's reading of the site's own sitemaps, once links run out.
#include "collect/LiveSiteCollector.h"

#include "collect/ReportTexts.h"
#include "net/RobotsTxt.h"
#include "text/Format.h"
#include "text/UrlText.h"

namespace varnolt {

// Each call runs one step. The first sets up the walk and its locations, each later call runs one
// walk step, and the call after the walk ends queues its URLs and marks the phase Done. That call
// still returns true, so CrawlOnePage crawls what was queued; the crawl ends on a later call that
// returns false.
bool LiveSiteCollector::ReadSiteSitemaps() {
    if (sitemapPhase_ == SitemapPhase::Off || sitemapPhase_ == SitemapPhase::Done) return false;
    // Once the page limit is reached, no sitemap is read.
    if (Counters().admitted >= maxPages_) return false;
    if (sitemapPhase_ == SitemapPhase::Waiting) {
        sitemapPhase_ = SitemapPhase::Reading;
        GetReport().AddReportLine(report::kReadingSiteSitemaps, kReportBlack, true, false);
        MutableLabels().progress = VARNOLT_TR("Progress", "Reading the site's sitemaps...");
        // The crawl fetches no more pages than its limit: more URLs are not kept.
        SitemapWalkLimits limits;
        limits.maxUrls = static_cast<std::size_t>(maxPages_);
        sitemapWalk_ = std::make_unique<SitemapWalk>(limits);
        const std::string robotsURL = RobotsURLFor(startURL_);
        // The /sitemap.xml location is built by cutting ten characters, the length of
        // "robots.txt", off the robots URL.
        if (!robotsURL.empty()) {
            const SitemapFetchResult robots = crawler_->FetchFile(robotsURL);
            if (robots.ok) {
                for (const std::string& sitemap : RobotsSitemapLines(robots.bytes)) sitemapWalk_->AddLocation(sitemap);
            }
            // A site without a sitemap at the usual place says nothing wrong.
            sitemapWalk_->AddLocation(robotsURL.substr(0, robotsURL.size() - 10) + "sitemap.xml", true);
        }
        return true;
    }
    if (sitemapWalk_->Step([this](const std::string& url) { return crawler_->FetchFile(url); })) return true;
    QueueSitemapURLs();
    sitemapPhase_ = SitemapPhase::Done;
    return true;
}

// Queues each sitemap URL that is a same-site web URL still unknown to the crawler after escape
// normalisation. AddSitemapURL may refuse one. An added URL is read back from the queue's end, so
// its found-on and origin records use it as queued, the form CrawlOnePage later looks up.
void LiveSiteCollector::QueueSitemapURLs() {
    const SitemapWalk& walk = *sitemapWalk_;
    sitemapProblems_ = walk.Problems();
    std::int64_t queued = 0;
    for (const SitemapUrlFound& found : walk.Urls()) {
        const std::string& url = found.entry.loc;
        // The same-site rule the crawl's own links keep.
        if (!IsWebURL(url) || !IsSameSite(url, startURL_)) continue;
        const std::string normalized = NormalizeEscapes(url);
        if (crawler_->IsKnown(normalized)) continue;
        const std::size_t before = crawler_->ToDoCount();
        crawler_->AddSitemapURL(normalized);
        if (crawler_->ToDoCount() == before) continue;
        const std::string& entry = crawler_->ToDoItem(crawler_->ToDoCount() - 1);
        foundOn_.Add(entry, found.sitemap);
        sitemapOrigin_.emplace(entry, found.sitemap);
        ++queued;
    }
    GetReport().AddReportLine(walk.FilesSeen().empty()
                                  ? UserText(report::kNoSiteSitemap)
                                  : Words(report::kSiteSitemapsRead, static_cast<std::int64_t>(walk.Urls().size()),
                                          static_cast<std::int64_t>(walk.FilesSeen().size()), queued),
                              kReportBlack, true, false);
    // Setting L to the whole queue keeps the next page step from overwriting these found-on
    // records.
    rememberedQueue_ = crawler_->ToDoCount();
    queued_ = static_cast<std::int64_t>(rememberedQueue_);
    MutableLabels().remaining = Words(kLeftToSpiderLabel, crawler_->ToDoCount());
}

} // namespace varnolt
