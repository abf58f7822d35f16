#pragma once

#include <array>
#include <string_view>
#include <variant>

#include "editor/HighlightPass.h"
#include "model/cvSiteMap.h"
#include "run/UserMessage.h"

namespace varnolt {

// The fields the find window offers, as its list shows them.
inline constexpr std::array<std::string_view, 6> kFindFields = {
    "URL", "Link Found On URL", "Title Tag", "Meta Keywords Tag", "Meta Description Tag", "User Notes",
};

// Find Now: marks the records whose chosen field contains `text` as typed
// (not trimmed), ignoring letter case. A field name not in kFindFields
// marks nothing. A blank text is refused with a message and marks nothing.
std::variant<HighlightResult, UserMessage> Find(const cvSiteMap& siteMap, std::string_view field,
                                                std::string_view text);

} // namespace varnolt
