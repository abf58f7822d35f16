#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varnolt {

// What a collection learned about a URL it did not list: kept with the
// project so that a later comparison with the site's published sitemap can
// say why a URL is missing without fetching it again.
enum class CrawlNoteKind {
    Failed,    // the crawler could not fetch it; detail: the reason
    Redirect,  // it redirects within the site; detail: the target
    NoIndex,   // detail: "meta" (head) or "header" (X-Robots-Tag)
    Canonical, // its canonical link names another page; detail: that URL
    Excluded,  // the project's own rules; detail: which
};

struct CrawlNote {
    std::string url;
    CrawlNoteKind kind = CrawlNoteKind::Failed;
    std::string detail;
};

// The kind's name in the project file ("Failed", "Redirect", ...).
const char* CrawlNoteKindName(CrawlNoteKind kind);
// Empty for a name this version does not know.
std::optional<CrawlNoteKind> CrawlNoteKindFromName(std::string_view name);

} // namespace varnolt
