/*
 * Splits output paths into folder and file name, and replaces text inside them with or without
 * regard to ASCII case.
 */
#include "generate/OutputPaths.h"

#include "text/Case.h"
#include "text/TextUtil.h"

namespace varnolt {

std::string OutputFileName(std::string_view path) {
    std::string name = GetFileName(path);
    // A path whose only separator leads it comes back whole from GetFileName.
    if (name.size() == path.size() && !name.empty() && (name[0] == '/' || name[0] == '\\')) name.erase(0, 1);
    return name;
}

std::string OutputFolder(std::string_view path) {
    // The folder is whatever precedes the file name: "out/site.xml" gives "out/", and
    // "/Sitemap.xml" gives "/".
    return std::string(path.substr(0, path.size() - OutputFileName(path).size()));
}

namespace {

std::string Replace(std::string_view text, std::string_view find, std::string_view with, bool noCase) {
    // An empty `find` would match at every position, so the text comes back unchanged.
    if (find.empty()) return std::string(text);
    // Matches are found in lowered copies but copied from the original text at the same offsets,
    // so the lowering must keep every byte in its place.
    const std::string lowered = noCase ? AsciiLower(text) : std::string();
    const std::string lowFind = noCase ? AsciiLower(find) : std::string();
    const std::string_view hay = noCase ? std::string_view(lowered) : text;
    const std::string_view needle = noCase ? std::string_view(lowFind) : find;
    std::string out;
    std::size_t start = 0;
    for (std::size_t at = hay.find(needle); at != std::string_view::npos; at = hay.find(needle, start)) {
        out.append(text.substr(start, at - start));
        out.append(with);
        // The search resumes after the match, so matches never overlap: "a.xml.xml" with ".xml"
        // replaced by "-1.xml" gives "a-1.xml-1.xml".
        start = at + needle.size();
    }
    out.append(text.substr(start));
    return out;
}

} // namespace

std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view with) {
    return Replace(text, find, with, false);
}

std::string ReplaceAllNoCase(std::string_view text, std::string_view find, std::string_view with) {
    return Replace(text, find, with, true);
}

} // namespace varnolt
