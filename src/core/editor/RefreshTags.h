#pragma once

#include <string>
#include <string_view>

#include "model/DorvaneProject.h"

namespace varnolt {

// Refresh Tags Now of the item details window, once the page is fetched:
// a candidate item with the URL, the page's title, meta keywords, meta
// description and its length in characters is merged into the listed item
// with that URL (CheckDuplicate, letter case ignored, tags updated) and the
// project is marked changed. Returns the candidate, whose tags the window
// shows.
cvSiteMapItem RefreshTagsFromPage(DorvaneProject& project, const std::string& url, std::string_view pageText);

} // namespace varnolt
