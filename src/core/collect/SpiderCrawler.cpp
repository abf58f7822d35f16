/*
 * Puts the real Crawler behind the SpiderCrawler interface and supplies the interface's
 * non-trivial defaults. RealCrawler owns one Crawler and forwards every call to it unchanged, so
 * the live run's bookkeeping sees exactly the Crawler's state. MakeSpiderCrawler is the only way
 * to get one. The defaults defined here serve crawlers that override less: failure reasons are
 * marked where their wording is fixed, indexing headers are empty, and file fetches fail with an
 * error.
 */
#include "collect/SpiderCrawler.h"

#include "collect/Crawler.h"

namespace varnolt {

namespace {
class RealCrawler final : public SpiderCrawler {
public:
    void Reset() override { c_.Reset(); }
    void Initialise(const std::string& domain) override { c_.Initialise(domain); }
    void SetMaxURLLength(long length) override { c_.SetMaxURLLength(length); }
    void SetIgnoreDynamic(bool ignore) override { c_.SetIgnoreDynamic(ignore); }
    void AddAvoidPattern(const std::string& pattern) override { c_.AddAvoidPattern(pattern); }
    void AddURL(const std::string& url) override { c_.AddURL(url); }
    void FetchRobots() override { c_.FetchRobots(); }
    // The token is moved into the Crawler, which keeps it for the fetches that follow.
    void SetStopToken(std::stop_token stop) override { c_.SetStopToken(std::move(stop)); }
    std::optional<std::string> CrawlNext() override { return c_.CrawlNext(); }
    const std::string& LastURL() const override { return c_.LastURL(); }
    const std::string& LastRequestedURL() const override { return c_.LastRequestedURL(); }
    DateTime LastModified() const override { return c_.LastModified(); }
    std::size_t ToDoCount() const override { return c_.ToDoCount(); }
    const std::string& ToDoItem(std::size_t index) const override { return c_.ToDoItem(index); }
    void RemoveToDoItem(std::size_t index) override { c_.RemoveToDoItem(index); }
    std::size_t DoneCount() const override { return c_.DoneCount(); }
    std::size_t FailedCount() const override { return c_.FailedCount(); }
    const std::string& FailedItem(std::size_t index) const override { return c_.FailedItem(index); }
    bool IsKnown(const std::string& url) const override { return c_.IsKnown(url); }
    void SetMaxDepth(long depth) override { c_.SetMaxDepth(depth); }
    bool DepthLimitReached() const override { return c_.DepthLimitReached(); }
    void SetMaxQueryVariants(long variants) override { c_.SetMaxQueryVariants(variants); }
    // The Crawler's map is returned by value, so the caller gets a copy that later crawling does
    // not change.
    std::map<std::string, std::int64_t> QueryVariantsLeftOut() const override { return c_.QueryVariantsLeftOut(); }
    std::string FailedReason(std::size_t index) const override { return c_.FailedReason(index); }
    UserText FailedReasonText(std::size_t index) const override { return c_.FailedReasonText(index); }
    const IndexingHeaders& LastIndexingHeaders() const override { return c_.LastIndexingHeaders(); }
    void AddSitemapURL(const std::string& url) override { c_.AddSitemapURL(url); }
    // The address of the Crawler's own list, so this crawler never returns null and the caller
    // does not read canonical links itself; the pointer lives only as long as this object.
    const std::vector<std::string>* LastCanonicalLinks() const override { return &c_.LastCanonicalLinks(); }
    SitemapFetchResult FetchFile(const std::string& url) override { return c_.FetchFile(url); }
    const PageExtras& LastExtras() const override { return c_.LastExtras(); }
    void SetRendering(std::optional<RenderSettings> render) override { c_.SetRendering(std::move(render)); }
    bool FailedInRenderer(std::size_t index) const override { return c_.FailedInRenderer(index); }
    std::size_t RenderFailureCount() const override { return c_.RenderFailureCount(); }

private:
    Crawler c_;
};
} // namespace

UserText SpiderCrawler::FailedReasonText(std::size_t index) const {
    // FixedFailureReason yields either a TextId for a reason in fixed words or the reason string
    // itself; the first is returned marked, so a report can word it later, and the second is taken
    // as it is.
    const TextArg reason = FixedFailureReason(FailedReason(index));
    if (const auto* fixed = std::get_if<TextId>(&reason)) return *fixed;
    return Verbatim(std::get<std::string>(reason));
}

const IndexingHeaders& SpiderCrawler::LastIndexingHeaders() const {
    // A function-local static, built once on first use, so the returned reference stays valid for
    // the rest of the program.
    static const IndexingHeaders none;
    return none;
}

// The URL is ignored; only the error is set, and every other field of the result keeps its
// default.
SitemapFetchResult SpiderCrawler::FetchFile(const std::string&) {
    SitemapFetchResult result;
    result.error = "This crawler reads no files";
    return result;
}

// The caller owns the returned crawler.
std::unique_ptr<SpiderCrawler> MakeSpiderCrawler() { return std::make_unique<RealCrawler>(); }

} // namespace varnolt
