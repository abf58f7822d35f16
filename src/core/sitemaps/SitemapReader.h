#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "text/UserText.h"

namespace varnolt {

// The namespaces a sitemap may be written in: the sitemaps.org protocol
// 0.9, Google's earlier 0.84 and its short-lived 0.9. A file without a
// namespace is read too (many sites write one); any other namespace on the
// root element makes it no sitemap.
inline constexpr const char* kSitemapsOrgNamespace = "http://www.sitemaps.org/schemas/sitemap/0.9";
inline constexpr const char* kGoogleSitemapNamespace084 = "http://www.google.com/schemas/sitemap/0.84";
inline constexpr const char* kGoogleSitemapNamespace09 = "http://www.google.com/schemas/sitemap/0.9";

// Bounds of one sitemap file. The protocol's own limits: at most 50,000
// URLs (or sitemaps of an index) and 50 MB (52,428,800 bytes) uncompressed.
// A gzip file is inflated only up to maxFileBytes, so a small file cannot
// unpack into gigabytes.
struct SitemapLimits {
    std::size_t maxFileBytes = std::size_t{50} << 20;
    std::size_t maxEntries = 50000;
    // Longer loc texts are passed over (the protocol allows 2,048
    // characters; some sites write more, none this many).
    std::size_t maxLocBytes = 8192;
};

// One <url> of a urlset (or one line of a text sitemap). Texts as written,
// spaces at both ends removed; empty when the element is missing.
struct SitemapUrlEntry {
    std::string loc;
    std::string lastmod;
    std::string changefreq;
    std::string priority;
};

// One <sitemap> of a sitemap index.
struct SitemapIndexEntry {
    std::string loc;
    std::string lastmod;
};

enum class SitemapKind {
    UrlSet, // <urlset>
    Index,  // <sitemapindex>
    Text,   // a plain list of URLs, one a line
};

// What one file held. A file that could not be read whole keeps the
// entries read before the fault and names the fault in `error`; callers
// that need the whole list (a comparison) treat it as failed, a crawl uses
// what came.
struct SitemapFile {
    SitemapKind kind = SitemapKind::UrlSet;
    std::string namespaceURI; // of the root element, empty for none
    std::vector<SitemapUrlEntry> urls;
    std::vector<SitemapIndexEntry> sitemaps;
    // Entries beyond SitemapLimits::maxEntries, and entries whose loc is
    // empty or too long, left out.
    std::size_t passedOver = 0;
    std::string error; // in English
    UserText reason;   // the same as a marked text with its values

    bool Ok() const { return error.empty(); }
    // Names the first fault; later ones are not kept.
    void Fail(UserText what) {
        if (!error.empty()) return;
        error = what.English();
        reason = std::move(what);
    }
};

// Reads one sitemap, sitemap index or text sitemap from its bytes, plain
// or gzip-compressed (recognised by its first bytes, not by a name). The
// XML is read without a document type: declared entities are never
// expanded and nothing outside the bytes is ever read.
SitemapFile ReadSitemap(std::string_view bytes, const SitemapLimits& limits = {});

// True when bytes start like a gzip stream.
bool LooksGzipped(std::string_view bytes);

} // namespace varnolt
