#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "collect/Report.h"
#include "editor/HighlightPass.h"
#include "model/DorvaneProject.h"
#include "net/CurlTransfer.h"
#include "net/RobotsTxt.h"
#include "run/LongRun.h"
#include "sitemaps/SitemapWalk.h"
#include "text/UserText.h"

namespace varnolt {

// Why a URL of the published sitemap is not in the project.
enum class MissingReason {
    NotFound,           // 404 or 410
    Redirects,          // detail: where to
    NoIndex,            // detail: "meta" or "header"
    CanonicalElsewhere, // detail: the canonical URL
    Excluded,           // the project's own rules (ignore patterns, extensions, robots.txt...); detail: which
    NotLinked,          // a page that could be listed, but no link of the crawl reached it
    FetchFailed,        // detail: the error
    NotChecked,         // the check's fetch limit was reached, or it was stopped
};

struct PublishedOnlyURL {
    std::string url;
    MissingReason why = MissingReason::NotChecked;
    std::string detail;
    // The reason comes from what the last collection learned, not from a
    // fetch made by the comparison.
    bool fromCollection = false;

    // "not found (HTTP 404 Not Found)", "redirects to <url>", ...
    UserText Why() const;
    std::string WhyText() const { return Why().English(); }
};

// A published sitemap against the project's site map.
struct SitemapComparison {
    std::string source;             // the URL or file compared with
    std::size_t publishedCount = 0; // distinct URLs the published sitemap lists
    // In the published sitemap, not in the project, in sitemap order.
    std::vector<PublishedOnlyURL> publishedOnly;
    // Site-map positions (1-based) of the project's items the published
    // sitemap does not list, in site-map order.
    std::vector<std::int32_t> missingFromPublished;
    // What kept part of the published sitemap from being read.
    std::vector<SitemapProblem> problems;

    bool Same() const { return publishedOnly.empty() && missingFromPublished.empty(); }
};

// What a fetch of one page said, without following redirects.
struct PageCheck {
    bool answered = false; // an HTTP answer came
    long status = 0;
    std::string error;    // why there is no usable answer
    std::string location; // of a 3xx, resolved against the URL
    std::string text;     // the body as text (2xx)
    IndexingHeaders headers;
};
using PageChecker = std::function<PageCheck(const std::string& url)>;
// One request at a time with these options; redirects are reported, not
// followed.
PageChecker MakeHttpPageChecker(TransferOptions options);

struct ComparisonLimits {
    SitemapWalkLimits walk;
    // Pages the comparison fetches itself to tell why a URL is missing.
    std::size_t maxChecks = 500;
};

inline constexpr TextId kCompareTitle = VARNOLT_TR("Editor", "Compare with Published Sitemap");
inline constexpr TextId kCompareNoSource =
    VARNOLT_TR("SitemapComparison", "Please enter the address of your published sitemap or the path of "
                                    "a sitemap file to continue!");
// The progress panel's lines as the comparison starts (%L1: 0).
inline constexpr TextId kCompareReadingLabel = VARNOLT_TR("Progress", "Reading the published sitemap...");
inline constexpr TextId kCompareFilesReadLabel = VARNOLT_TR("Progress", "Sitemap Files Read So Far: %L1");
inline constexpr TextId kCompareURLsReadLabel = VARNOLT_TR("Progress", "URLs Read So Far: %L1");

// Reads the sitemap the site publishes (an http(s) address, or the path of
// a sitemap file, plain or gzip; an index is followed through its
// sitemaps) and compares it with the project's site map, URLs compared by
// UrlKey. For each published URL the project lacks it says why: from the
// project's crawl notes when the last collection learned it, otherwise by
// fetching the URL, one request at a time, robots.txt obeyed when the
// project obeys it, its Crawl-delay kept (at most 30 s), at most
// maxChecks fetches. Steps: one sitemap file or one fetch a unit. The
// project is only read.
class PublishedSitemapCheck : public LongRun {
public:
    PublishedSitemapCheck(const DorvaneProject& project, std::string source, ComparisonLimits limits = {},
                          SitemapFetcher fetcher = nullptr, PageChecker checker = nullptr);

    // Refuses an empty source; a file source is read here (a file that
    // cannot be read is refused with the reason).
    std::optional<UserMessage> Start() override;
    bool Step(const StepBudget& budget) override;

    const SitemapComparison& Result() const { return result_; }
    // Set when the published sitemap itself could not be read: the
    // comparison is then empty.
    const std::optional<UserMessage>& Failure() const { return failure_; }

private:
    enum class Phase { Idle, Reading, Checking, Done };
    void Compare();
    void CheckOne(PublishedOnlyURL& entry);
    bool RobotsAllow(const std::string& url);
    void WaitForCrawlDelay();
    void Publish();

    const DorvaneProject& project_;
    std::string source_;
    ComparisonLimits limits_;
    SitemapFetcher fetcher_;
    PageChecker checker_;
    TransferOptions transfer_;
    Phase phase_ = Phase::Idle;
    std::unique_ptr<SitemapWalk> walk_;
    SitemapComparison result_;
    std::vector<std::size_t> toCheck_; // indexes into result_.publishedOnly
    std::size_t checked_ = 0;
    std::unordered_map<std::string, RobotsTxt> robots_;
    double crawlDelay_ = 0;
    std::optional<std::chrono::steady_clock::time_point> lastFetch_;
    std::optional<UserMessage> failure_;
};

// Where the site's sitemap usually is: "/sitemap.xml" on the host of the
// project's start URL, or else of its first item; empty when neither is a
// web address.
std::string DefaultPublishedSitemap(const DorvaneProject& project);

// Marks the project's items the published sitemap does not list, with the
// status text of the comparison.
HighlightResult HighlightMissingFromPublished(const cvSiteMap& siteMap, const SitemapComparison& comparison);

// The comparison as a report for the report window: the published URLs the
// project lacks with why, then the project's URLs the sitemap lacks.
Report ComparisonReport(const SitemapComparison& comparison, const cvSiteMap& siteMap);

} // namespace varnolt
