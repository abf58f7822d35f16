#pragma once

#include <string_view>

#include "import/ImportEntry.h"

namespace varnolt {

// One line of a list of URLs: one absolute http(s) URL, or a path starting
// with "/" (placed under the site's prefix), spaces and tabs around it
// allowed. Empty lines and lines starting with "#" are passed over; a line
// with anything else (two words, another scheme) is Bad.
ImportEntry ParseUrlListLine(std::string_view line);

} // namespace varnolt
