#pragma once

#include <optional>

#include "model/cvSiteMap.h"
#include "run/UserMessage.h"

namespace varnolt {

// True when the site map has no items.
bool IsSiteMapEmpty(const cvSiteMap& siteMap);

// The refusal of the commands that need items: a warning when the site map
// is empty, nothing otherwise.
std::optional<UserMessage> CheckNeedsItems(const cvSiteMap& siteMap);

} // namespace varnolt
