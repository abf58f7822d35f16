/*
 * Removal commands for selected site map rows, and the ignore-list text they may extend. Both
 * public removers go through one helper. It refuses an empty site map, drops repeated positions
 * and works from the highest position down, appending each URL's escaped ignore line when asked,
 * then removing the item. The confirmation texts are built separately, for the window to show
 * first.
 */
#include "editor/RemoveItems.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "editor/NeedsItems.h"
#include "text/TextUtil.h"

namespace varnolt {
namespace {

RemoveOutcome RemoveHighestFirst(DorvaneProject& project, std::span<const std::int32_t> positions,
                                 bool addToIgnoreList) {
    cvSiteMap& siteMap = project.SiteMap();
    // A refusal returns before anything is removed and leaves the project unmarked.
    if (auto refused = CheckNeedsItems(siteMap)) return {std::move(refused), 0};

    std::vector<std::int32_t> order(positions.begin(), positions.end());
    std::sort(order.begin(), order.end(), std::greater<>());
    // Sorting in descending order puts equal positions side by side so that unique drops the
    // repeats: {2, 5, 2} becomes {5, 2}.
    order.erase(std::unique(order.begin(), order.end()), order.end());

    RemoveOutcome outcome;
    for (const std::int32_t position : order) {
        const SiteMapItemPtr item = siteMap.Items(position);
        // A position for which Items gives no item is skipped and not counted.
        if (!item) continue;
        // The ignore line is taken from the item before Remove, while the item is still held.
        if (addToIgnoreList) project.SetIgnoreURLs(AppendIgnoreLine(project.IgnoreURLs(), IgnoreEntryFor(item->URL())));
        siteMap.Remove(position);
        ++outcome.removed;
    }
    // The project is marked changed even when no position named an item.
    project.SetDirty(true);
    return outcome;
}

} // namespace

Question RemoveSelectedQuestion() {
    return {VARNOLT_TR("RemoveItems", "Remove Items?"),
            VARNOLT_TR("RemoveItems", "This will permenantly remove the selected items and all associated data, are "
                                      "you sure you want to continue?")};
}

Question RemoveAndIgnoreQuestion() {
    return {VARNOLT_TR("RemoveItems", "Remove and Ignore Items?"),
            VARNOLT_TR("RemoveItems", "This will permenantly remove the selected items and all associated data and add "
                                      "them to your ignore list, are you sure you want to continue?")};
}

RemoveOutcome RemoveSelected(DorvaneProject& project, std::span<const std::int32_t> positions) {
    return RemoveHighestFirst(project, positions, false);
}

RemoveOutcome RemoveAndIgnoreSelected(DorvaneProject& project, std::span<const std::int32_t> positions) {
    return RemoveHighestFirst(project, positions, true);
}

std::string IgnoreEntryFor(std::string_view url) {
    std::string entry;
    entry.reserve(url.size());
    for (const char c : url) {
        switch (c) {
        case '\r':
        case '\n': break;
        // Bracketed so that the character matches itself: "a*b" becomes "a[*]b".
        case '*': entry += "[*]"; break;
        case '#': entry += "[#]"; break;
        case '[': entry += "[[]"; break;
        default: entry += c;
        }
    }
    return entry;
}

std::string AppendIgnoreLine(const std::string& ignoreURLs, std::string_view entry) {
    // A list holding only spaces is replaced rather than extended, so no blank first line is kept.
    if (TrimSpaces(ignoreURLs).empty()) return std::string(entry);
    return ignoreURLs + "\r\n" + std::string(entry);
}

} // namespace varnolt
