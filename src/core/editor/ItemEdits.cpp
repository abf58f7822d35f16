/*
 * Applies edits from the editor to site-map items. It can set one field on many selected rows,
 * turn a custom priority answer into a value, or replace an item's user notes with a question's
 * answer. Every change marks the project changed.
 */
#include "editor/ItemEdits.h"

#include <cmath>

#include "editor/ValidateInput.h"

namespace varnolt {
namespace {

// Accepts only values that round to 0 through 255: "254.6" gives 255, "-0.4" rounds to -0 and
// gives 0, and "255.5" rounds to 256 and is refused.
std::optional<std::uint8_t> ToByte(std::string_view text) {
    const std::optional<double> value = ToNumber(text);
    if (!value) return std::nullopt;
    const double rounded = std::nearbyint(*value); // halves to even
    if (rounded < 0 || rounded > 255) return std::nullopt;
    return static_cast<std::uint8_t>(rounded);
}

} // namespace

std::int32_t SetSelectedField(DorvaneProject& project, std::span<const std::int32_t> positions, std::string_view field,
                              const std::string& value) {
    std::optional<std::uint8_t> priority;
    // The priority is parsed once, before any item is touched, so an invalid value changes none of
    // them.
    if (field == "priority") {
        priority = ToByte(value);
        if (!priority) return 0;
    } else if (field != "date" && field != "changefreq") {
        return 0;
    }
    std::int32_t changed = 0;
    for (const std::int32_t position : positions) {
        const SiteMapItemPtr item = project.SiteMap().Items(position);
        // Positions with no item are skipped. A position listed twice is set and counted twice.
        if (!item) continue;
        if (field == "date") {
            item->SetLastMod(value);
        } else if (field == "changefreq") {
            item->SetChangeFreq(value);
        } else {
            item->SetPriority(*priority);
        }
        ++changed;
        project.SetDirty(true);
    }
    return changed;
}

InputQuestionText CustomPriorityQuestion() {
    return {VARNOLT_TR("ItemEdits", "Set Custom Priority"),
            VARNOLT_TR("ItemEdits", "Enter a custom priority for this item (0-10)"), ""};
}

std::optional<std::string> CustomPriorityValue(std::string_view answer) {
    if (!ValidateInput(answer, true, InputKind::Number, 1, 2, 0, 10)) return std::nullopt;
    // ValidateInput has already accepted the answer as a number, which the dereference relies on;
    // floor drops any fraction before printing.
    return std::to_string(static_cast<int>(std::floor(*ToNumber(answer))));
}

InputQuestionText UserNotesQuestion(const cvSiteMapItem& item) {
    return {VARNOLT_TR("ItemEdits", "Update User Notes"),
            VARNOLT_TR("ItemEdits", "Enter your user notes for this URL Item"), std::string(item.Details())};
}

bool ApplyUserNotes(DorvaneProject& project, std::int32_t position, const std::string& answer) {
    const SiteMapItemPtr item = project.SiteMap().Items(position);
    if (!item || answer.empty()) return false;
    item->SetDetails(answer);
    project.SetDirty(true);
    return true;
}

} // namespace varnolt
