#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "editor/Question.h"
#include "model/DorvaneProject.h"
#include "run/UserMessage.h"

namespace varnolt {

// The confirmations asked before the two remove commands.
Question RemoveSelectedQuestion();
Question RemoveAndIgnoreQuestion();

struct RemoveOutcome {
    // Set (and nothing removed) when the site map is empty.
    std::optional<UserMessage> refused;
    std::int32_t removed = 0;
};

// Removes the items at the given 1-based positions (the selected rows),
// highest position first, so that every position still to be removed keeps
// pointing at its item. A position given twice is removed once; positions
// outside the list are passed over. Marks the project changed.
RemoveOutcome RemoveSelected(DorvaneProject& project, std::span<const std::int32_t> positions);

// The same, adding each removed item's URL to the project's ignore list
// first (IgnoreURLs, one pattern a line, see IgnoreEntryFor).
RemoveOutcome RemoveAndIgnoreSelected(DorvaneProject& project, std::span<const std::int32_t> positions);

// The ignore-list line for a URL: the URL itself, with line breaks left out
// and the pattern characters "*", "#" and "[" bracketed, so that the entry
// matches exactly that URL and nothing more (a "?" is kept: it matches
// itself).
std::string IgnoreEntryFor(std::string_view url);

// IgnoreURLs with one more line: "ignore CR LF entry", or the entry alone
// when the list is blank.
std::string AppendIgnoreLine(const std::string& ignoreURLs, std::string_view entry);

} // namespace varnolt
