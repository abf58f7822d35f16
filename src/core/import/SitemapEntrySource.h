#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "import/ByteStream.h"
#include "import/EntrySource.h"
#include "sitemaps/SitemapWalk.h"

namespace varnolt {

// How far an import follows a sitemap index: the protocol allows 50,000
// sitemaps of 50,000 URLs each under one index; the import reads up to
// 50,000 files and keeps up to ten million URLs.
SitemapWalkLimits ImportSitemapLimits();

// The whole (decoded) content of a sitemap file named for import. Throws
// ImportReadError when it cannot be read or holds more than maxBytes.
std::string ReadSitemapSource(ByteStream& stream, std::size_t maxBytes);

// The pages of a sitemap, sitemap index or text sitemap in hand and of the
// sitemaps an index lists, fetched one file at a time as the pages are
// asked for. Each <url> is a Page with its lastmod (as a date), changefreq
// and priority. A file that could not be read, or only in part, gives one
// Bad entry whose LineText() is the file's address and LineNumber() 0.
class SitemapEntrySource final : public EntrySource {
public:
    SitemapEntrySource(const std::string& name, std::string_view bytes, SitemapFetcher fetch,
                       SitemapWalkLimits limits = ImportSitemapLimits());

    // Why the file in hand is no sitemap at all (it gave no entries and
    // could not be read as one); empty when it is one.
    const UserText& NotASitemap() const { return notASitemap_; }

    bool Next(ImportEntry& entry) override;
    std::int64_t LineNumber() const override { return 0; }
    std::string_view LineText() const override { return lineText_; }
    double FractionRead() const override;

private:
    SitemapWalk walk_;
    SitemapFetcher fetch_;
    std::size_t nextUrl_ = 0;
    std::size_t nextProblem_ = 0;
    UserText notASitemap_;
    std::string lineText_;
};

} // namespace varnolt
