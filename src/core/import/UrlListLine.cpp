/*
 * Sorts one line of a URL list into skipped, Page or Bad with a reason. It checks only the trimmed
 * line's characters and its start, leaving the URL's parts to whoever places it.
 */
#include "import/UrlListLine.h"

#include "text/Case.h"

namespace varnolt {

namespace {
bool Blank(char c) { return c == ' ' || c == '\t'; }
} // namespace

ImportEntry ParseUrlListLine(std::string_view line) {
    while (!line.empty() && Blank(line.front())) line.remove_prefix(1);
    while (!line.empty() && Blank(line.back())) line.remove_suffix(1);
    ImportEntry e;
    // Blank and comment lines return a default-made ImportEntry.
    if (line.empty() || line[0] == '#') return e;
    e.kind = ImportEntry::Kind::Bad;
    for (const char c : line) {
        // After trimming, a space or tab can only sit between two words. Control characters and
        // DEL are refused as well.
        if (Blank(c) || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            e.reason = VARNOLT_TR("Import", "more than one URL, or characters a URL cannot hold");
            return e;
        }
    }
    if (line[0] != '/' && !StartsWithNoCase(line, "http://") && !StartsWithNoCase(line, "https://")) {
        e.reason = VARNOLT_TR("Import", "not an http:// or https:// URL");
        return e;
    }
    // "//host/x" passes the '/' test above, so it is refused here as having no scheme.
    if (line.starts_with("//")) {
        e.reason = VARNOLT_TR("Import", "not an http:// or https:// URL");
        return e;
    }
    e.kind = ImportEntry::Kind::Page;
    e.url = line;
    return e;
}

} // namespace varnolt
