/*
 * Guards the commands that need site-map items: it gives a warning when the site map has none, and
 * nothing otherwise.
 */
#include "editor/NeedsItems.h"

namespace varnolt {

// Because the test is `<= 0`, a negative count also counts as empty.
bool IsSiteMapEmpty(const cvSiteMap& siteMap) { return siteMap.Count() <= 0; }

std::optional<UserMessage> CheckNeedsItems(const cvSiteMap& siteMap) {
    if (!IsSiteMapEmpty(siteMap)) return std::nullopt;
    return UserMessage::Warning(
        VARNOLT_TR("NeedsItems", "No Sitemap Items!"),
        VARNOLT_TR("NeedsItems", "There are no items in your Sitemap, please add items to continue!"));
}

} // namespace varnolt
