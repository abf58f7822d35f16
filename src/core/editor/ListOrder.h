#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "model/cvSiteMap.h"

namespace varnolt {

// Three-way comparison of two texts ignoring letter case: the order of
// comparing LowerCase of both, at about the speed of comparing bytes for
// ASCII texts.
int CompareTextNoCase(std::string_view a, std::string_view b);

// The columns of the editor's list, in their order.
enum class ListColumn : int {
    URL = 0,
    LastModified = 1,
    ChangeFreq = 2,
    Priority = 3,
    Title = 4,
    Match = 5,
};
inline constexpr int kListColumns = 6;

// Sort keys of one column for every record (site-map order, keys[0] is
// position 1): records that sort equal share a key, and a smaller key sorts
// first. Texts compare ignoring letter case (as LowerCase does), the
// priority as a number, the "Match" column by the marks (one flag per
// record, unmarked first). A stable sort by these keys keeps equal records
// in site-map order, which is what the list shows for ties in both
// directions. A missing item sorts as empty text.
std::vector<std::int32_t> ListSortKeys(const cvSiteMap& siteMap, ListColumn column,
                                       std::span<const std::uint8_t> marks = {});

// The records (0-based site-map positions) in the order the list shows them
// sorted by `column`: a stable sort by ListSortKeys, ascending or
// descending, equal records in site-map order either way. The result is
// built in `storage` (the list's previous order, whose contents do not
// matter), so a sort of millions of records takes no fresh memory for it.
std::vector<std::int32_t> ListSortOrder(const cvSiteMap& siteMap, ListColumn column, bool descending,
                                        std::span<const std::uint8_t> marks = {},
                                        std::vector<std::int32_t> storage = {});

} // namespace varnolt
