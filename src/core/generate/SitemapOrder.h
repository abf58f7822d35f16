#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/cvSiteMap.h"

namespace varnolt {

// The row orders of the static HTML sitemap, by their list texts.
enum class HtmlOutputOrder { CurrentList, ByUrl, ByPriority, ByLastModified };

inline constexpr const char* kOrderCurrentList = "Current List Order";
inline constexpr const char* kOrderByUrl = "By URL Alphabetic";
inline constexpr const char* kOrderByPriority = "By Priority";
inline constexpr const char* kOrderByLastModified = "By Last Modified";

// The order named by its list text (exact); throws GenerateError otherwise.
HtmlOutputOrder ParseOutputOrder(std::string_view text);
const char* OutputOrderText(HtmlOutputOrder order);

// Re-sorts a list of 1-based site map positions: by URL ascending (ignoring
// ASCII letter case), by Priority descending, by Last Modified text
// descending, or leaves it as given. The sorts are stable, so rows with
// equal keys keep their order. Positions outside the site map stay where a
// missing item would sort (empty URL, priority 0, empty date).
void SortPositions(const cvSiteMap& siteMap, std::vector<std::int32_t>& positions, HtmlOutputOrder order);

// 1, 2, ..., Count.
std::vector<std::int32_t> AllPositions(const cvSiteMap& siteMap);

} // namespace varnolt
