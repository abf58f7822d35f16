#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/cvSiteMap.h"
#include "text/UserText.h"

namespace varnolt {

// Cell colours of the list, 24-bit with red in the low byte.
inline constexpr std::uint32_t kMatchColour = 0x80FFFF; // light yellow
inline constexpr std::uint32_t kPlainColour = 0xFFFFFF; // white
// The "Match" cell of a marked row.
inline constexpr const char* kMatchMark = "X";

// The marks of one highlight or find: one flag per record, in site-map
// order (marks[0] is position 1), the number of marked records, and the
// status text. Items are never touched by a highlight.
struct HighlightResult {
    std::vector<std::uint8_t> marks;
    std::int32_t count = 0;
    UserText statusText;

    bool Marked(std::int32_t position) const {
        return position >= 1 && static_cast<std::size_t>(position) <= marks.size() &&
               marks[static_cast<std::size_t>(position - 1)] != 0;
    }
};

// Evaluates `matches(item)` for every record in site-map order and returns
// the marks with their count (status text left empty). A missing item
// never matches.
template <typename Rule>
HighlightResult RunHighlightPass(const cvSiteMap& siteMap, Rule&& matches) {
    HighlightResult result;
    const auto& items = siteMap.All();
    result.marks.resize(items.size());
    std::int32_t count = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const bool hit = items[i] && matches(*items[i]);
        result.marks[i] = hit ? 1 : 0;
        count += hit ? 1 : 0;
    }
    result.count = count;
    return result;
}

// A status text of `count` marked records out of `records`: `text` starts
// with the count (%n), then the share of the records (%1, "0.0" percent,
// 0.0 when there are no records), and may go on with the unmarked records
// (%2) and further arguments.
template <class... Args>
UserText MatchShareText(TextId text, std::int32_t count, std::int32_t records, Args&&... args) {
    const double share = records > 0 ? static_cast<double>(count) / records * 100.0 : 0.0;
    return Counted(text, count, Decimal1{share}, std::forward<Args>(args)...);
}

// "Show matches first": every position, marked ones first, each group in
// site-map order.
std::vector<std::int32_t> MatchesFirstOrder(const std::vector<std::uint8_t>& marks);

// Select Highlighted: the positions of the rows marked "X", in the order
// the rows are shown.
std::vector<std::int32_t> SelectHighlighted(std::span<const std::int32_t> displayOrder, const HighlightResult& result);

// Clear Highlights: every row unmarked, rows sorted by URL ascending
// (ignoring letter case; equal URLs keep site-map order), and the status
// text back to the version text.
std::vector<std::int32_t> UrlAscendingOrder(const cvSiteMap& siteMap);
std::string VersionStatusText();

} // namespace varnolt
