/*
 * Converts crawl note kinds to and from the names the project file stores.
 */
#include "model/CrawlNote.h"

namespace varnolt {

const char* CrawlNoteKindName(CrawlNoteKind kind) {
    switch (kind) {
    case CrawlNoteKind::Failed: return "Failed";
    case CrawlNoteKind::Redirect: return "Redirect";
    case CrawlNoteKind::NoIndex: return "NoIndex";
    case CrawlNoteKind::Canonical: return "Canonical";
    case CrawlNoteKind::Excluded: return "Excluded";
    }
    // Reached only for a value outside the enumerators, which is then written as "Failed".
    return "Failed";
}

std::optional<CrawlNoteKind> CrawlNoteKindFromName(std::string_view name) {
    // The match is exact and case-sensitive. A kind left out of this list could be written but
    // never read back.
    for (CrawlNoteKind kind : {CrawlNoteKind::Failed, CrawlNoteKind::Redirect, CrawlNoteKind::NoIndex,
                               CrawlNoteKind::Canonical, CrawlNoteKind::Excluded})
        if (name == CrawlNoteKindName(kind)) return kind;
    return std::nullopt;
}

} // namespace varnolt
