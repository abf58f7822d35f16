#pragma once

#include "net/CurlTransfer.h"
#include "sitemaps/SitemapWalk.h"

namespace varnolt {

// A fetcher for SitemapWalk over HTTP(S) with these transfer options:
// redirects followed (at most 5), the body held to the walk's file limit
// (options.maxBodyBytes is replaced by it), a stop request of
// options.stop ends the fetch (the result is then not ok).
SitemapFetcher MakeHttpSitemapFetcher(TransferOptions options, const SitemapLimits& limits = {});

} // namespace varnolt
