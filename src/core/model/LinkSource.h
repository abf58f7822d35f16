#pragma once

#include "text/UserText.h"

namespace varnolt {

// The link source (LinkFoundOn) a live collection stores for the page the
// user started from. The project stores the English text; windows show its
// translation.
inline constexpr TextId kStartPageLinkSource = VARNOLT_TR("ItemDetails", "User Specified Start Page!");

} // namespace varnolt
