/*
 * Builds a sitemap fetcher around one shared CurlTransfer, forcing the redirect limit and the body
 * size cap whatever the caller passed.
 */
#include "sitemaps/SitemapFetch.h"

#include <memory>

namespace varnolt {

SitemapFetcher MakeHttpSitemapFetcher(TransferOptions options, const SitemapLimits& limits) {
    options.maxRedirects = 5;
    options.maxBodyBytes = limits.maxFileBytes;
    auto transfer = std::make_shared<CurlTransfer>();
    return [transfer, options](const std::string& url) {
        SitemapFetchResult fetched;
        TransferResult r = transfer->Perform(url, options);
        fetched.status = r.status;
        // The status is kept either way. A final 3xx is reported as too many redirects, while
        // transport failures and 4xx or 5xx take the transfer's own description.
        if (!r.Ok() || r.status >= 300) {
            fetched.error = r.status >= 300 && r.status < 400 ? "Too many redirects" : r.Description();
            return fetched;
        }
        fetched.ok = true;
        fetched.bytes = std::move(r.body);
        return fetched;
    };
}

} // namespace varnolt
