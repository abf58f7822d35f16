/*
 * Parses a colour list text line by line into named entries. Only lines whose value after the
 * first "#" is a valid six-digit hex colour are kept, and the "Custom..." entry is appended last
 * every time. FindColorEntry then matches a stored colour against those values.
 */
#include "generate/ColorList.h"

#include "generate/ColorValue.h"
#include "text/TextUtil.h"

namespace varnolt {
namespace {

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

} // namespace

std::vector<ColorEntry> ParseColorList(std::string_view text) {
    std::vector<ColorEntry> entries;
    while (!text.empty()) {
        // Both CR and LF end a line, so CR LF leaves an empty line between them, which has no "#"
        // and is skipped.
        const std::size_t end = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const std::size_t hash = line.find('#');
        if (hash == std::string_view::npos) continue;
        std::string_view value = line.substr(hash + 1);
        // Text after a second "#" is cut off before trimming: "Red # FF0000 # note" gives the
        // value "FF0000".
        value = Trim(value.substr(0, value.find('#')));
        // HexToColor only validates here; the entry keeps the value text as written, letter case
        // included.
        if (!HexToColor(value)) continue;
        entries.push_back({std::string(Trim(line.substr(0, hash))), std::string(value)});
    }
    // The custom entry is added even when no line parsed.
    entries.push_back({kCustomColorName.source, ""});
    return entries;
}

std::vector<ColorEntry> LoadColorList(const std::string& path) { return ParseColorList(ReadTextFile(path)); }

int FindColorEntry(const std::vector<ColorEntry>& entries, std::string_view stored) {
    // PageColor puts one "#" in front and strips the others; substr(1) drops that prefix, so
    // "#f0e68c" is compared as "f0e68c", case-sensitively.
    const std::string wanted = PageColor(stored).substr(1);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Only a "Custom..." entry in the final slot ends the search.
        if (entries[i].name == kCustomColorName.source && i + 1 == entries.size()) break;
        if (entries[i].value == wanted) return static_cast<int>(i);
    }
    return -1;
}

} // namespace varnolt
