/*
 * Maps the HTML sitemap's order names to HtmlOutputOrder and back, and reorders lists of 1-based
 * site map positions. AllPositions gives the list in site map order, which SortPositions then
 * rearranges in place.
 */
#include "generate/SitemapOrder.h"

#include <algorithm>
#include <numeric>

#include "generate/GenerateError.h"
#include "text/Case.h"

namespace varnolt {

HtmlOutputOrder ParseOutputOrder(std::string_view text) {
    for (auto order : {HtmlOutputOrder::CurrentList, HtmlOutputOrder::ByUrl, HtmlOutputOrder::ByPriority,
                       HtmlOutputOrder::ByLastModified})
        if (text == OutputOrderText(order)) return order;
    // Matching is exact, so a name that differs only in letter case is rejected.
    throw GenerateError(Words(VARNOLT_TR("Generate", "Unknown output order \"%1\"."), text));
}

const char* OutputOrderText(HtmlOutputOrder order) {
    switch (order) {
    case HtmlOutputOrder::ByUrl: return kOrderByUrl;
    case HtmlOutputOrder::ByPriority: return kOrderByPriority;
    case HtmlOutputOrder::ByLastModified: return kOrderByLastModified;
    case HtmlOutputOrder::CurrentList: break;
    }
    // Any value outside the listed cases also gives the current-list text.
    return kOrderCurrentList;
}

std::vector<std::int32_t> AllPositions(const cvSiteMap& siteMap) {
    std::vector<std::int32_t> positions(static_cast<std::size_t>(siteMap.Count()));
    std::iota(positions.begin(), positions.end(), 1);
    return positions;
}

void SortPositions(const cvSiteMap& siteMap, std::vector<std::int32_t>& positions, HtmlOutputOrder order) {
    if (order == HtmlOutputOrder::CurrentList) return;
    const auto& items = siteMap.All();
    const auto item = [&](std::int32_t pos) -> const cvSiteMapItem* {
        // Positions outside 1..Count resolve to no item, which the keys below treat as priority 0
        // or empty text.
        return pos >= 1 && pos <= siteMap.Count() ? items[static_cast<std::size_t>(pos - 1)].get() : nullptr;
    };
    if (order == HtmlOutputOrder::ByPriority) {
        const auto key = [&](std::int32_t pos) {
            const auto* it = item(pos);
            return it ? it->Priority() : 0;
        };
        // Priority keys are cheap, so they are read at each comparison. The greater priority comes
        // first, and equal priorities keep their list order.
        std::stable_sort(positions.begin(), positions.end(),
                         [&](std::int32_t a, std::int32_t b) { return key(a) > key(b); });
        return;
    }
    // Text keys: computed once per row, then sorted together with the rows.
    std::vector<std::pair<std::string, std::int32_t>> keyed;
    keyed.reserve(positions.size());
    for (std::int32_t pos : positions) {
        const auto* it = item(pos);
        std::string key;
        // URLs are lowered so that letter case does not split the alphabetic order. Last Modified
        // text is compared raw, so dates in one fixed format sort newest first and empty dates
        // sort last.
        if (it) key = order == HtmlOutputOrder::ByUrl ? AsciiLower(it->URL()) : it->LastMod();
        keyed.emplace_back(std::move(key), pos);
    }
    if (order == HtmlOutputOrder::ByUrl)
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    else
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // The sorted positions are written back over the caller's vector.
    for (std::size_t i = 0; i < keyed.size(); ++i) positions[i] = keyed[i].second;
}

} // namespace varnolt
