#pragma once

#include <cstddef>
#include <string_view>

namespace varnolt {

// Position of the first occurrence of needle in text at or after from,
// letters compared without regard to ASCII case; npos when there is none.
// The needle must be written in lower case. Searches the text in place, so
// page scans need no lower-cased copy of the page.
std::size_t FindNoCase(std::string_view text, std::string_view lowerNeedle, std::size_t from = 0);

} // namespace varnolt
