#include "collect/Crawler.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <unordered_map>

#include "Version.h"
#include "collect/UrlTable.h"
#include "net/FetchPool.h"
#include "net/HtmlLinks.h"
#include "net/HttpDate.h"
#include "net/RenderPool.h"
#include "net/UrlParts.h"
#include "sitemaps/SitemapFetch.h"
#include "text/Charset.h"
#include "text/UrlText.h"
#include "text/Wildcard.h"

namespace varnolt {

TextArg FixedFailureReason(const std::string& reason) {
    for (const TextId& fixed :
         {kFailExceedsMaxLength, kFailNotHttp, kFailDynamicURL, kFailBlockedByRobots, kFailTooManyRedirects})
        if (reason == fixed.source) return fixed;
    return reason;
}

namespace {

constexpr int kMaxRedirects = 10;
// A robots.txt Crawl-delay above this is held to it, so one line of a
// site's robots.txt cannot stall a crawl for hours per page.
constexpr double kMaxCrawlDelaySeconds = 30.0;
// How far fetch-ahead looks into the queue for pages to start.
constexpr std::size_t kPrefetchScan = 64;
// Threads that read fetched pages (text decoding, link finding) while the
// program works on the page before: two, but none on a machine of two cores
// or fewer, where the main thread and the fetch worker need a core each:
// there the main thread reads each page as it takes it, which spares the
// hand-overs to and from a reader (bench site: about 19,000 context switches
// instead of 28,000).
int PageReaders() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores != 0 && cores <= 2 ? 0 : 2;
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The host part of what Initialise is given: a bare domain, possibly with
// a port, or a whole URL.
std::string DomainHost(const std::string& domain) {
    std::string d = domain;
    if (d.find("://") != std::string::npos) {
        UrlParts p = SplitURL(d);
        if (p.ok) return p.host;
        d = d.substr(d.find("://") + 3);
    }
    d = d.substr(0, d.find('/'));
    if (!d.empty() && d[0] != '[') d = d.substr(0, d.find(':'));
    d = Lower(d);
    while (!d.empty() && d.back() == '.') d.pop_back();
    return d;
}

bool IsHtmlType(const std::string& contentType) {
    if (contentType.empty()) return true;
    std::string t = Lower(contentType);
    return t.find("html") != std::string::npos;
}

// What CrawlNext needs from a fetched page that depends on nothing but the
// page itself: its text (the body itself when it is UTF-8 already), and for
// HTML its links, its extras and its head's canonical links. Runs in the
// fetch pool's reader threads; a page whose reading failed there is read
// again by the taker, its text then decoded already.
void ReadPage(const std::string& url, FetchedPage& page) {
    TransferResult& r = page.result;
    if (!r.Ok() || (r.status >= 300 && r.status < 400)) return;
    if (!r.body.empty() || page.text.empty()) {
        page.text = DecodeOwnedPageText(std::move(r.body), r.contentType);
        r.body = std::string();
    }
    if (IsHtmlType(r.contentType)) {
        PageLinks read = ReadPageLinks(page.text, url);
        page.links = std::move(read.links);
        page.extras = std::move(read.extras);
        page.canonicals = std::move(read.canonicals);
    }
}

DateTime LastModifiedDate(const std::string& header) {
    if (header.empty()) return DateTime{};
    std::time_t t = ParseHttpDate(header);
    if (t == static_cast<std::time_t>(-1)) return DateTime{};
    std::tm local{};
    if (!localtime_r(&t, &local)) return DateTime{};
    if (local.tm_year + 1900 < 1980) return DateTime{};
    return DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                               local.tm_sec);
}

} // namespace

struct Crawler::Impl {
    Settings settings;
    TransferOptions transfer;
    std::string productToken;

    // Every URL of the lists, once; the lists hold their numbers. Pages
    // fetched under another URL's redirect are marked reached there: known,
    // never fetched again.
    UrlTable urls;
    std::deque<UrlTable::Id> todo;
    std::deque<int> todoDepth; // links from the start URL, per entry of todo
    std::vector<UrlTable::Id> done;
    std::vector<UrlTable::Id> failed;
    std::vector<UserText> failedReasons;
    std::vector<bool> failedInRenderer;
    std::size_t renderFailures = 0;

    std::string domain;
    std::string startHost;
    bool haveStart = false;
    std::string startURL;
    long maxLength = 0;
    bool ignoreDynamic = false;
    std::vector<std::string> avoid;
    std::vector<WildcardPattern> avoidPatterns; // avoid, compiled once

    bool obeyRobots = false;
    std::unordered_map<std::string, RobotsTxt> robots; // by robots.txt URL
    double crawlDelay = 0;
    std::chrono::steady_clock::time_point lastRequest{};
    bool requested = false;

    long maxDepth = 0; // 0: no limit
    bool depthLimitReached = false;
    long maxQueryVariants = 0;                           // 0: no limit
    std::unordered_map<std::string, long> queryVariants; // by the URL before "?"
    std::map<std::string, std::int64_t> variantsLeftOut;
    int lastDepth = 0;

    std::string lastURL;
    std::string lastRequestedURL;
    DateTime lastModified;
    IndexingHeaders lastIndexing;
    std::vector<std::string> lastCanonicals;
    PageExtras lastExtras;
    std::unique_ptr<FetchPool> pool;
    SitemapFetcher fileFetcher; // made on first use, with the stop token of then
    // Set when pages are rendered (scripts run) rather than fetched; what
    // is no HTML page still goes through the plain pool.
    std::optional<RenderSettings> render;
    std::unique_ptr<RenderPool> renderPool;

    enum class Verdict { Fetch, Fail, Unknown };

    FetchPool& Pool() {
        if (!pool) {
            const int readers = PageReaders();
            pool = std::make_unique<FetchPool>(transfer, std::max(1, settings.maxConnectionsPerHost),
                                               readers > 0 ? FetchPool::PageReader(ReadPage) : FetchPool::PageReader(),
                                               readers);
        }
        return *pool;
    }

    // Where pages come from: the renderer when rendering, else the plain pool.
    PagePool& Pages() {
        if (!render) return Pool();
        if (!renderPool) renderPool = std::make_unique<RenderPool>(*render, transfer.stop);
        return *renderPool;
    }

    void CancelFetch(const std::string& url) {
        if (pool) pool->Cancel(url);
        if (renderPool) renderPool->Cancel(url);
    }

    void DropPools() {
        pool.reset();
        renderPool.reset();
    }

    bool InDomain(const std::string& host) const {
        if (host.empty()) return false;
        if (!domain.empty() && (host == domain || EndsWith(host, "." + domain))) return true;
        if (!haveStart || startHost.empty()) return false;
        return host == startHost || host == "www." + startHost || "www." + host == startHost;
    }

    const RobotsTxt* RobotsFor(const std::string& url, bool mayFetch) { return RobotsFor(SplitURL(url), mayFetch); }

    const RobotsTxt* RobotsFor(const UrlParts& parts, bool mayFetch) {
        std::string key = RobotsURLFor(parts);
        if (key.empty()) return nullptr;
        auto it = robots.find(key);
        if (it != robots.end()) return &it->second;
        if (!mayFetch) return nullptr;
        RobotsTxt rules = LoadRobotsTxt(key, productToken, transfer);
        // A fetch ended by a stop says nothing about the site.
        if (Stopped()) return nullptr;
        if (auto delay = rules.CrawlDelay()) crawlDelay = std::max(crawlDelay, std::min(*delay, kMaxCrawlDelaySeconds));
        return &robots.emplace(key, std::move(rules)).first->second;
    }

    // Decides whether url may be fetched. Without mayFetchRobots, a URL
    // whose host's robots.txt has not been read yet gives Unknown.
    Verdict Vet(const std::string& url, bool mayFetchRobots, UserText& reason) {
        if (maxLength > 0 && url.size() > static_cast<std::size_t>(maxLength)) {
            reason = kFailExceedsMaxLength;
            return Verdict::Fail;
        }
        UrlParts parts = SplitURL(url);
        if (!parts.ok || (parts.scheme != "http" && parts.scheme != "https")) {
            reason = kFailNotHttp;
            return Verdict::Fail;
        }
        if (ignoreDynamic && url.find('?') != std::string::npos) {
            reason = kFailDynamicURL;
            return Verdict::Fail;
        }
        if (!avoid.empty()) {
            std::optional<std::vector<char32_t>> text;
            for (std::size_t i = 0; i < avoid.size(); ++i) {
                if (avoidPatterns[i].RulesOut(url)) continue;
                if (!text) text = WildcardPattern::Prepare(url);
                if (avoidPatterns[i].MatchesPrepared(*text)) {
                    reason = Words(kFailAvoidPattern, avoid[i]);
                    return Verdict::Fail;
                }
            }
        }
        if (obeyRobots) {
            const RobotsTxt* rules = RobotsFor(parts, mayFetchRobots);
            if (!rules) return mayFetchRobots ? Verdict::Fetch : Verdict::Unknown;
            const RobotsVerdict verdict = rules->Check(RobotsPathOf(parts));
            if (!verdict.allowed) {
                // Without a deciding rule the note says why all is closed
                // (robots.txt unreadable or answering 5xx).
                reason = verdict.lineNumber == 0 && !verdict.note.Empty()
                             ? Words(kFailBlockedByRobotsBecause, verdict.note)
                             : UserText(kFailBlockedByRobots);
                return Verdict::Fail;
            }
        }
        return Verdict::Fetch;
    }

    bool Sequential() const { return !settings.fetchAhead || crawlDelay > 0; }
    bool Stopped() const { return transfer.stop.stop_requested(); }

    // Starts fetches for the first `vetted` queue entries (those that were
    // waiting when the current step began). The plain pool gets twice the
    // connection width: it runs no more transfers than connections and
    // starts the next requests itself as transfers end, so its connections
    // go on while the program works on a page. The renderer gets its width.
    void FetchAhead(std::size_t vetted) {
        if (Sequential() || Stopped()) return;
        PagePool& p = Pages();
        const std::size_t width =
            static_cast<std::size_t>(std::max(1, render ? render->pages : settings.maxConnectionsPerHost));
        const std::size_t depth = render ? width : 2 * width;
        std::size_t outstanding = p.Outstanding();
        std::size_t limit = std::min({vetted, todo.size(), kPrefetchScan});
        for (std::size_t i = 0; i < limit && outstanding < depth; ++i) {
            const UrlTable::Id id = todo[i];
            const std::string& url = urls.Text(id);
            if (p.Has(url)) continue;
            UrlTable::Record& record = urls[id];
            if (record.vetting == UrlTable::Vetting::Fail) continue;
            if (record.vetting == UrlTable::Vetting::NotYet) {
                UserText reason;
                const Verdict verdict = Vet(url, false, reason);
                // Unknown (robots.txt not read yet) is asked again later.
                if (verdict == Verdict::Unknown) continue;
                record.vetting = verdict == Verdict::Fetch ? UrlTable::Vetting::Fetch : UrlTable::Vetting::Fail;
                if (verdict != Verdict::Fetch) continue;
            }
            p.Start(url);
            ++outstanding;
        }
    }

    void WaitForCrawlDelay() {
        if (crawlDelay <= 0 || !requested) return;
        auto due = lastRequest + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                     std::chrono::duration<double>(crawlDelay));
        // Sleeps until due, or less when a stop is requested meanwhile.
        std::mutex mutex;
        std::unique_lock<std::mutex> lock(mutex);
        std::condition_variable_any().wait_until(lock, transfer.stop, due, [] { return false; });
    }

    FetchedPage Fetch(const std::string& url) {
        PagePool& p = Pages();
        if (!p.Has(url)) {
            WaitForCrawlDelay();
            lastRequest = std::chrono::steady_clock::now();
            requested = true;
        }
        return p.Take(url);
    }

    struct Page {
        bool ok = false;
        bool stopped = false;
        bool renderFailed = false;
        UserText reason;
        FetchedPage fetched;
        std::string finalURL;
    };

    // Fetches url, following redirects that stay within the crawl.
    Page FetchPage(const std::string& url) {
        Page page;
        std::string current = url;
        for (int hop = 0;; ++hop) {
            FetchedPage fetched = Fetch(current);
            if (!fetched.renderFailure.empty()) {
                page.reason = Verbatim(std::move(fetched.renderFailure));
                page.renderFailed = true;
                return page;
            }
            const bool rendered = render && !fetched.notRendered;
            // No HTML document for the renderer: the plain fetch reads it.
            if (fetched.notRendered) fetched = Pool().Take(current);
            const TransferResult& r = fetched.result;
            if (!r.Ok()) {
                page.reason = Verbatim(r.Description());
                page.stopped = r.stopped;
                return page;
            }
            if (r.status >= 300 && r.status < 400) {
                if (r.redirectURL.empty()) {
                    page.reason = Words(kFailNoLocation, r.status);
                    return page;
                }
                if (hop >= kMaxRedirects) {
                    page.reason = kFailTooManyRedirects;
                    return page;
                }
                std::string target = r.redirectURL;
                UrlParts parts = SplitURL(target);
                if (!parts.ok || (parts.scheme != "http" && parts.scheme != "https") || !InDomain(parts.host)) {
                    page.reason = Words(kFailRedirectedOffSite, target);
                    return page;
                }
                UserText why;
                const Verdict verdict = Vet(target, true, why);
                if (Stopped()) {
                    page.stopped = true;
                    return page;
                }
                if (verdict == Verdict::Fail) {
                    page.reason = Words(kFailRedirectedTo, target, std::move(why));
                    return page;
                }
                current = target;
                continue;
            }
            if (rendered && !r.effectiveURL.empty() && r.effectiveURL != current) {
                // The scripts moved the page's address (history.pushState):
                // the page is the new address's, as after a redirect.
                const std::optional<std::string> moved = ResolveLink(current, r.effectiveURL);
                if (moved && *moved != current) {
                    UserText why;
                    if (!InDomain(UrlHost(*moved))) {
                        page.reason = Words(kFailRedirectedOffSite, *moved);
                        return page;
                    }
                    const Verdict verdict = Vet(*moved, true, why);
                    if (Stopped()) {
                        page.stopped = true;
                        return page;
                    }
                    if (verdict == Verdict::Fail) {
                        page.reason = Words(kFailRedirectedTo, *moved, std::move(why));
                        return page;
                    }
                    current = *moved;
                }
            }
            page.ok = true;
            page.fetched = std::move(fetched);
            page.finalURL = current;
            return page;
        }
    }

    void Fail(UrlTable::Id url, UserText reason, bool inRenderer = false) {
        failed.push_back(url);
        failedReasons.push_back(std::move(reason));
        failedInRenderer.push_back(inRenderer);
        if (inRenderer) ++renderFailures;
        ++urls[url].listed;
    }

    UrlTable::Id PopFront() {
        const UrlTable::Id url = todo.front();
        todo.pop_front();
        lastDepth = todoDepth.front();
        todoDepth.pop_front();
        UrlTable::Record& record = urls[url];
        --record.queued;
        --record.listed;
        return url;
    }

    // Puts back at the head of the queue an entry a stop interrupted.
    void PushFront(UrlTable::Id url) {
        UrlTable::Record& record = urls[url];
        ++record.queued;
        ++record.listed;
        todoDepth.push_front(lastDepth);
        todo.push_front(url);
    }

    void MarkDone(UrlTable::Id url) {
        done.push_back(url);
        UrlTable::Record& record = urls[url];
        record.done = true;
        ++record.listed;
    }

    bool IsKnown(std::string_view url) const {
        const UrlTable::Record* record = urls.Find(url);
        return record && (record->listed > 0 || record->reached);
    }

    // False, with the left-out variant counted, when url's path has its
    // share of query-string variants already.
    bool AdmitQueryVariant(const std::string& url) {
        if (maxQueryVariants <= 0) return true;
        const std::size_t query = url.find('?');
        if (query == std::string::npos) return true;
        const std::string path = url.substr(0, query);
        long& variants = queryVariants[path];
        if (variants >= maxQueryVariants) {
            ++variantsLeftOut[path];
            return false;
        }
        ++variants;
        return true;
    }

    // False, with the limit noted, when url lies beyond the depth limit or
    // its path has all the query-string variants it may have.
    bool Queue(const std::string& url, int depth) {
        if (maxDepth > 0 && depth > maxDepth) {
            depthLimitReached = true;
            return false;
        }
        if (!AdmitQueryVariant(url)) return false;
        const UrlTable::Id id = urls.Add(url);
        todo.push_back(id);
        todoDepth.push_back(depth);
        UrlTable::Record& record = urls[id];
        ++record.queued;
        ++record.listed;
        return true;
    }
};

Crawler::Crawler() : Crawler(Settings{}) {}

Crawler::Crawler(Settings settings) : impl_(std::make_unique<Impl>()) {
    if (settings.userAgent.empty()) settings.userAgent = std::string("SiteMapVarnoltBot/") + kVersion;
    Impl& d = *impl_;
    d.settings = std::move(settings);
    d.productToken = d.settings.userAgent.substr(0, d.settings.userAgent.find('/'));
    d.transfer.userAgent = d.settings.userAgent;
    d.transfer.http10 = false; // keep-alive
    d.transfer.timeoutMs = d.settings.timeoutMs;
    d.transfer.maxRedirects = 0; // followed here, so each hop can be checked
    d.transfer.maxBodyBytes = d.settings.maxBodyBytes;
    d.transfer.resolveHosts = d.settings.resolveHosts;
}

Crawler::~Crawler() = default;

void Crawler::Reset() {
    Impl& d = *impl_;
    if (d.pool) d.pool->CancelAll();
    if (d.renderPool) d.renderPool->CancelAll();
    d.todo.clear();
    d.todoDepth.clear();
    d.depthLimitReached = false;
    d.queryVariants.clear();
    d.variantsLeftOut.clear();
    d.lastDepth = 0;
    d.done.clear();
    d.failed.clear();
    d.failedReasons.clear();
    d.failedInRenderer.clear();
    d.renderFailures = 0;
    d.urls.Clear();
    d.avoid.clear();
    d.avoidPatterns.clear();
    d.robots.clear();
    d.obeyRobots = false;
    d.crawlDelay = 0;
    d.requested = false;
    d.haveStart = false;
    d.startHost.clear();
    d.startURL.clear();
    d.lastURL.clear();
    d.lastRequestedURL.clear();
    d.lastModified = DateTime{};
    d.lastIndexing = IndexingHeaders{};
    d.lastCanonicals.clear();
}

void Crawler::Initialise(const std::string& domain) { impl_->domain = DomainHost(domain); }
void Crawler::SetMaxURLLength(long length) {
    impl_->maxLength = length;
    impl_->urls.ForgetVettings();
}
void Crawler::SetIgnoreDynamic(bool ignore) {
    impl_->ignoreDynamic = ignore;
    impl_->urls.ForgetVettings();
}
void Crawler::SetMaxDepth(long depth) { impl_->maxDepth = depth; }
void Crawler::SetMaxQueryVariants(long variants) { impl_->maxQueryVariants = variants; }
const std::map<std::string, std::int64_t>& Crawler::QueryVariantsLeftOut() const { return impl_->variantsLeftOut; }
bool Crawler::DepthLimitReached() const { return impl_->depthLimitReached; }
void Crawler::AddAvoidPattern(const std::string& pattern) {
    impl_->avoid.push_back(pattern);
    impl_->avoidPatterns.emplace_back(pattern);
    impl_->urls.ForgetVettings();
}

void Crawler::AddURL(const std::string& url) {
    Impl& d = *impl_;
    const std::string normalized = NormalizeEscapes(url);
    if (!d.haveStart) {
        d.haveStart = true;
        d.startURL = normalized;
        d.startHost = SplitURL(normalized).host;
        d.Queue(normalized, 0);
        return;
    }
    // Added while crawling: an image-map link of the last page.
    d.Queue(normalized, d.lastDepth + 1);
}

void Crawler::AddSitemapURL(const std::string& url) {
    Impl& d = *impl_;
    if (!d.haveStart) return AddURL(url);
    d.Queue(NormalizeEscapes(url), 1);
}

SitemapFetchResult Crawler::FetchFile(const std::string& url) {
    Impl& d = *impl_;
    if (!d.fileFetcher) d.fileFetcher = MakeHttpSitemapFetcher(d.transfer);
    return d.fileFetcher(url);
}

void Crawler::FetchRobots() {
    Impl& d = *impl_;
    d.obeyRobots = true;
    d.urls.ForgetVettings();
    if (d.haveStart && !d.Stopped()) d.RobotsFor(d.startURL, true);
}

void Crawler::SetStopToken(std::stop_token stop) {
    Impl& d = *impl_;
    d.transfer.stop = std::move(stop);
    d.fileFetcher = nullptr;
    // The pools' transfers watch the token they were made with.
    d.DropPools();
}

void Crawler::SetRendering(std::optional<RenderSettings> render) {
    Impl& d = *impl_;
    if (render) {
        if (render->userAgent.empty()) render->userAgent = d.settings.userAgent;
        render->maxDocumentBytes = d.settings.maxBodyBytes;
    }
    d.render = std::move(render);
    d.renderPool.reset();
}

bool Crawler::Rendering() const { return impl_->render.has_value(); }

std::optional<std::string> Crawler::CrawlNext() {
    Impl& d = *impl_;
    // Entries waiting now have been seen by the program; only these may be
    // fetched ahead. Links found in this step are added after them.
    std::size_t vetted = d.todo.size();
    d.lastURL.clear();
    d.lastRequestedURL.clear();
    d.lastModified = DateTime{};
    d.lastIndexing = IndexingHeaders{};
    d.lastCanonicals.clear();
    d.lastExtras = PageExtras{};
    while (!d.todo.empty() && !d.Stopped()) {
        d.FetchAhead(vetted);
        const UrlTable::Id id = d.PopFront();
        const std::string& url = d.urls.Text(id);
        if (vetted > 0) --vetted;
        if (d.urls[id].reached) {
            // Its page was fetched already, under a redirect that led here.
            d.CancelFetch(url);
            d.MarkDone(id);
            continue;
        }
        // Fetch-ahead may have vetted it already; a failure is vetted again
        // here for its reason.
        UserText reason;
        const Impl::Verdict verdict =
            d.urls[id].vetting == UrlTable::Vetting::Fetch ? Impl::Verdict::Fetch : d.Vet(url, true, reason);
        if (d.Stopped()) {
            d.PushFront(id);
            break;
        }
        if (verdict == Impl::Verdict::Fail) {
            d.CancelFetch(url);
            d.Fail(id, std::move(reason));
            continue;
        }
        Impl::Page page = d.FetchPage(url);
        if (page.stopped) {
            // Not a failure of the page: it stays first in the queue.
            d.PushFront(id);
            break;
        }
        if (!page.ok) {
            d.Fail(id, std::move(page.reason), page.renderFailed);
            continue;
        }
        d.MarkDone(id);
        if (page.finalURL != url) {
            // A redirect within the crawl: the page is the target's, counted
            // once, whichever of its URLs came first.
            const UrlTable::Record* target = d.urls.Find(page.finalURL);
            if (target && (target->done || target->reached)) continue;
            d.urls[d.urls.Add(page.finalURL)].reached = true;
        }
        d.lastURL = page.finalURL;
        d.lastRequestedURL = url;
        FetchedPage& fetched = page.fetched;
        d.lastModified = LastModifiedDate(fetched.result.lastModified);
        d.lastIndexing = std::move(fetched.result.indexing);
        if (!fetched.read) ReadPage(page.finalURL, fetched);
        d.lastExtras = std::move(fetched.extras);
        d.lastCanonicals = std::move(fetched.canonicals);
        for (const std::string& link : fetched.links) {
            // Most links of a page are known already: the host is read only
            // for the others.
            if (d.IsKnown(link) || !d.InDomain(UrlHost(link))) continue;
            d.Queue(link, d.lastDepth + 1);
        }
        std::string text = std::move(fetched.text);
        d.FetchAhead(vetted);
        return text;
    }
    return std::nullopt;
}

const std::string& Crawler::LastURL() const { return impl_->lastURL; }
const std::string& Crawler::LastRequestedURL() const { return impl_->lastRequestedURL; }
DateTime Crawler::LastModified() const { return impl_->lastModified; }
const IndexingHeaders& Crawler::LastIndexingHeaders() const { return impl_->lastIndexing; }
const PageExtras& Crawler::LastExtras() const { return impl_->lastExtras; }
const std::vector<std::string>& Crawler::LastCanonicalLinks() const { return impl_->lastCanonicals; }

std::size_t Crawler::ToDoCount() const { return impl_->todo.size(); }
const std::string& Crawler::ToDoItem(std::size_t index) const { return impl_->urls.Text(impl_->todo.at(index)); }

void Crawler::RemoveToDoItem(std::size_t index) {
    Impl& d = *impl_;
    if (index >= d.todo.size()) return;
    const UrlTable::Id url = d.todo[index];
    d.todo.erase(d.todo.begin() + static_cast<std::ptrdiff_t>(index));
    d.todoDepth.erase(d.todoDepth.begin() + static_cast<std::ptrdiff_t>(index));
    UrlTable::Record& record = d.urls[url];
    --record.listed;
    // A page fetched ahead for an entry that is gone is thrown away.
    if (--record.queued <= 0) d.CancelFetch(d.urls.Text(url));
}

std::size_t Crawler::DoneCount() const { return impl_->done.size(); }
const std::string& Crawler::DoneItem(std::size_t index) const { return impl_->urls.Text(impl_->done.at(index)); }
std::size_t Crawler::FailedCount() const { return impl_->failed.size(); }
const std::string& Crawler::FailedItem(std::size_t index) const { return impl_->urls.Text(impl_->failed.at(index)); }
std::string Crawler::FailedReason(std::size_t index) const { return impl_->failedReasons.at(index).English(); }
const UserText& Crawler::FailedReasonText(std::size_t index) const { return impl_->failedReasons.at(index); }
bool Crawler::FailedInRenderer(std::size_t index) const { return impl_->failedInRenderer.at(index); }
std::size_t Crawler::RenderFailureCount() const { return impl_->renderFailures; }

bool Crawler::IsKnown(const std::string& url) const { return impl_->IsKnown(url); }

std::optional<RobotsVerdict> Crawler::RobotsDecision(const std::string& url) const {
    const Impl& d = *impl_;
    if (!d.obeyRobots) return std::nullopt;
    auto it = d.robots.find(RobotsURLFor(url));
    if (it == d.robots.end()) return std::nullopt;
    return it->second.Check(RobotsPathOf(url));
}

} // namespace varnolt
