#include "import/SitemapEntrySource.h"

#include <algorithm>
#include <charconv>

#include "generate/W3cDate.h"

namespace varnolt {

namespace {

// "0.0" to "1.0" as tenths; -1 for anything else (the page keeps the
// project's priority).
int PriorityTenths(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0.0 || value > 1.0)
        return -1;
    return static_cast<int>(value * 10.0 + 0.5);
}

} // namespace

SitemapWalkLimits ImportSitemapLimits() {
    SitemapWalkLimits limits;
    limits.maxFiles = 50000;
    limits.maxUrls = 10'000'000;
    return limits;
}

std::string ReadSitemapSource(ByteStream& stream, std::size_t maxBytes) {
    std::string bytes;
    char buffer[1 << 16];
    while (const std::size_t n = stream.Read(buffer, sizeof buffer)) {
        if (bytes.size() + n > maxBytes)
            throw ImportReadError(
                Words(VARNOLT_TR("Import", "it holds more than the %1 MB a sitemap file may hold"), maxBytes >> 20));
        bytes.append(buffer, n);
    }
    return bytes;
}

SitemapEntrySource::SitemapEntrySource(const std::string& name, std::string_view bytes, SitemapFetcher fetch,
                                       SitemapWalkLimits limits)
    : walk_(limits), fetch_(std::move(fetch)) {
    walk_.AddContent(name, bytes);
    if (walk_.UrlsFound() == 0 && walk_.Finished() && !walk_.Problems().empty() &&
        walk_.Problems().front().sitemap == name)
        notASitemap_ = walk_.Problems().front().reason;
}

bool SitemapEntrySource::Next(ImportEntry& entry) {
    for (;;) {
        // A file's problems come before its pages, so the report names
        // them in the order the files were read.
        if (nextProblem_ < walk_.Problems().size()) {
            const SitemapProblem& problem = walk_.Problems()[nextProblem_++];
            lineText_ = problem.sitemap;
            entry = ImportEntry::Bad(problem.reason);
            return true;
        }
        if (nextUrl_ < walk_.Urls().size()) {
            const SitemapUrlFound& found = walk_.Urls()[nextUrl_++];
            lineText_ = found.sitemap;
            entry = ImportEntry{};
            entry.kind = ImportEntry::Kind::Page;
            entry.url = found.entry.loc;
            // The page's date; the time of day and zone are not kept.
            if (IsW3cDate(found.entry.lastmod)) entry.date = std::string_view(found.entry.lastmod).substr(0, 10);
            entry.changeFreq = found.entry.changefreq;
            entry.priority = PriorityTenths(found.entry.priority);
            return true;
        }
        // Every URL read so far was handed out: the walk need not keep
        // them while it reads the next file.
        walk_.ReleaseUrls();
        nextUrl_ = 0;
        if (!walk_.Step(fetch_)) return false;
    }
}

double SitemapEntrySource::FractionRead() const {
    const std::size_t files = walk_.FilesSeen().size() + (walk_.Finished() ? 0 : 1);
    if (files == 0) return 1.0;
    return std::min(1.0, static_cast<double>(walk_.FilesSeen().size()) / static_cast<double>(files));
}

} // namespace varnolt
