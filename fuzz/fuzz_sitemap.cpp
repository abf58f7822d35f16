// The sitemap reader: any bytes (plain, gzip, text) under small limits. The
// limits hold, and every entry it gives has a loc.

#include "FuzzInput.h"
#include "sitemaps/SitemapReader.h"

using namespace varnolt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SitemapLimits limits;
    limits.maxFileBytes = 1 << 20;
    limits.maxEntries = 100;
    limits.maxLocBytes = 512;
    const SitemapFile file = ReadSitemap(fuzz::AsText(data, size), limits);
    if (file.urls.size() + file.sitemaps.size() > limits.maxEntries) fuzz::Fail("more entries than the limit");
    for (const auto& url : file.urls) {
        if (url.loc.empty() || url.loc.size() > limits.maxLocBytes)
            fuzz::Fail("a URL entry's loc is empty or too long");
    }
    for (const auto& sitemap : file.sitemaps) {
        if (sitemap.loc.empty() || sitemap.loc.size() > limits.maxLocBytes)
            fuzz::Fail("a sitemap's loc is empty or too long");
    }
    if (file.kind == SitemapKind::Index && !file.urls.empty()) fuzz::Fail("an index gave URL entries");
    return 0;
}
