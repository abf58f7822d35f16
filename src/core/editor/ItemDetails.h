#pragma once

#include <string>

#include "model/cvSiteMapItem.h"

namespace varnolt {

// The text shown under a list row when the details view is on: keywords,
// description, and where the link was found with the page size, three lines
// joined by CR LF. Keywords and description longer than 100 characters are
// cut to 97 characters and "...".
std::string BuildItemDetailsText(const cvSiteMapItem& item);

} // namespace varnolt
