/*
 * Walks a queue of sitemap locations until it is used up: Queue drops non-http(s) locations and
 * repeats, Step takes the next entry by index, fetches it through the caller's fetcher and hands
 * the bytes to Take, and Take either queues an index's sitemaps one level deeper or keeps a file's
 * URLs. queue_ only grows and next_ marks the next entry to read. Every fault or cap is recorded
 * through Problem as English text plus the marked text. Callers add locations or content first,
 * then call Step until it returns false.
 */
#include "sitemaps/SitemapWalk.h"

#include "text/Case.h"

namespace varnolt {

bool IsWebURL(std::string_view text) {
    return (StartsWithNoCase(text, "http://") && text.size() > 7) ||
           (StartsWithNoCase(text, "https://") && text.size() > 8);
}

SitemapWalk::SitemapWalk(SitemapWalkLimits limits) : limits_(limits) {}

void SitemapWalk::Problem(const std::string& sitemap, UserText reason) {
    std::string text = reason.English();
    problems_.push_back({sitemap, std::move(text), std::move(reason)});
}

void SitemapWalk::AddLocation(const std::string& url, bool quiet) { Queue(url, 0, quiet); }

void SitemapWalk::Queue(const std::string& url, int depth, bool quiet) {
    if (!IsWebURL(url)) {
        Problem(url, VARNOLT_TR("SitemapWalk", "not an http or https address; not read"));
        return;
    }
    // A location already queued or given is dropped without a problem; this is what ends loops of
    // indexes.
    if (!queued_.insert(url).second) return;
    queue_.push_back({url, depth, quiet});
}

void SitemapWalk::AddContent(const std::string& name, std::string_view bytes) {
    // Marking the name as queued keeps an index that lists this same file from fetching it again;
    // it also counts against maxFiles.
    queued_.insert(name);
    ++filesRead_;
    Take(name, 0, bytes);
}

bool SitemapWalk::Step(const SitemapFetcher& fetch) {
    if (Finished()) return false;
    // A copy, not a reference: Take may push onto queue_, which can reallocate it.
    const Pending pending = queue_[next_++];
    // Once the cap is reached, each later Step uses up one entry without fetching, and the problem
    // is named only for the first.
    if (filesRead_ >= limits_.maxFiles) {
        if (!filesCapNoted_) {
            filesCapNoted_ = true;
            Problem(pending.url,
                    Words(VARNOLT_TR("SitemapWalk",
                                     "more than %1 sitemap files; this one and those after it were not read"),
                          limits_.maxFiles));
        }
        return true;
    }
    ++filesRead_;
    SitemapFetchResult fetched = fetch(pending.url);
    if (!fetched.ok) {
        // quiet hides only 404 and 410; timeouts and other statuses are still named.
        const bool missing = fetched.status == 404 || fetched.status == 410;
        if (!(pending.quiet && missing))
            Problem(pending.url,
                    fetched.error.empty() ? UserText(VARNOLT_TR("SitemapWalk", "not read")) : Verbatim(fetched.error));
        return true;
    }
    Take(pending.url, pending.depth, fetched.bytes);
    return true;
}

void SitemapWalk::Take(const std::string& name, int depth, std::string_view bytes) {
    filesSeen_.push_back(name);
    SitemapFile file = ReadSitemap(bytes, limits_.file);
    // A faulty file is named, but the entries read before the fault are still used below.
    if (!file.Ok()) Problem(name, file.reason);
    if (file.passedOver > 0)
        Problem(name, Words(VARNOLT_TR("SitemapWalk", "%1 entries passed over (empty, too long, or beyond %2 a file)"),
                            file.passedOver, limits_.file.maxEntries));
    if (file.kind == SitemapKind::Index) {
        // AddLocation gives depth 0 and each index adds one, so with maxIndexDepth 2 an index at
        // depth 2, nested in two others, is refused.
        if (depth >= limits_.maxIndexDepth) {
            Problem(name, Words(VARNOLT_TR("SitemapWalk",
                                           "an index nested in more than %1 other index; its sitemaps were not read"),
                                limits_.maxIndexDepth - 1));
            return;
        }
        for (const SitemapIndexEntry& entry : file.sitemaps) Queue(entry.loc, depth + 1, false);
        return;
    }
    for (SitemapUrlEntry& entry : file.urls) {
        if (urlsFound_ >= limits_.maxUrls) {
            if (!urlsCapNoted_) {
                urlsCapNoted_ = true;
                Problem(name,
                        Words(VARNOLT_TR("SitemapWalk", "more than %1 URLs; the rest were not kept"), limits_.maxUrls));
            }
            return;
        }
        // The entry is moved, since file is dropped when Take returns.
        urls_.push_back({std::move(entry), name});
        ++urlsFound_;
    }
}

} // namespace varnolt
