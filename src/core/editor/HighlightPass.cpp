/*
 * Positions are 1-based, so the mark at index i belongs to position i + 1. These helpers turn
 * marks into row orders, and they also give the version text.
 */
#include "editor/HighlightPass.h"

#include <algorithm>

#include "Version.h"
#include "text/Case.h"
#include "text/Format.h"

namespace varnolt {

// Two passes keep site-map order inside each group: marks {0,1,0,1} give 2, 4, 1, 3.
std::vector<std::int32_t> MatchesFirstOrder(const std::vector<std::uint8_t>& marks) {
    std::vector<std::int32_t> order;
    order.reserve(marks.size());
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (marks[i]) order.push_back(static_cast<std::int32_t>(i + 1));
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (!marks[i]) order.push_back(static_cast<std::int32_t>(i + 1));
    return order;
}

std::vector<std::int32_t> SelectHighlighted(std::span<const std::int32_t> displayOrder, const HighlightResult& result) {
    std::vector<std::int32_t> selected;
    for (const std::int32_t position : displayOrder)
        if (result.Marked(position)) selected.push_back(position);
    return selected;
}

std::vector<std::int32_t> UrlAscendingOrder(const cvSiteMap& siteMap) {
    const auto& items = siteMap.All();
    std::vector<std::string> keys;
    keys.reserve(items.size());
    // A missing item gets an empty key, so it sorts before every non-empty URL.
    for (const auto& item : items) keys.push_back(item ? LowerCase(item->URL()) : std::string());
    std::vector<std::int32_t> order(items.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::int32_t>(i + 1);
    std::stable_sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
        return keys[static_cast<std::size_t>(a - 1)] < keys[static_cast<std::size_t>(b - 1)];
    });
    return order;
}

std::string VersionStatusText() {
    // "major.minor" of the program's version.
    const std::string version = kVersion;
    const std::size_t firstDot = version.find('.');
    const std::size_t secondDot = firstDot == std::string::npos ? std::string::npos : version.find('.', firstDot + 1);
    // With no second dot, substr takes the whole version; "3.2.1" gives "Sitemap Varnolt 3.2".
    return "Sitemap Varnolt " + version.substr(0, secondDot);
}

} // namespace varnolt
