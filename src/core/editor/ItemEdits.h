#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "editor/Question.h"
#include "model/DorvaneProject.h"

namespace varnolt {

// Sets one value on the items at the given 1-based site-map positions (the
// selected rows): field "date" sets LastMod, "changefreq" ChangeFreq,
// "priority" Priority (the value as a whole number 0 to 255). Any other
// field, a position outside the list, or a priority that is not such a
// number changes nothing. The project is marked changed when an item was.
// Returns the number of items set.
std::int32_t SetSelectedField(DorvaneProject& project, std::span<const std::int32_t> positions, std::string_view field,
                              const std::string& value);

// Custom Priority: the question, and the value its answer sets ("7" for
// "7", "0" for ".5"), or nothing when the answer is not a number of one or
// two characters from 0 to 10 (a cancelled question answers empty text).
InputQuestionText CustomPriorityQuestion();
std::optional<std::string> CustomPriorityValue(std::string_view answer);

// User Notes of one item: the question starts with the item's notes; a
// non-empty answer replaces them and marks the project changed (true), an
// empty one (or Cancel) leaves them.
InputQuestionText UserNotesQuestion(const cvSiteMapItem& item);
bool ApplyUserNotes(DorvaneProject& project, std::int32_t position, const std::string& answer);

} // namespace varnolt
