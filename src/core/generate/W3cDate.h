#pragma once

#include <string_view>

namespace varnolt {

// True for a real calendar date "yyyy-mm-dd" and for the W3C date-time forms
// the sitemap protocol accepts ("yyyy-mm-ddThh:mm" with a zone,
// "yyyy-mm-ddThh:mm:ss[.f]" with or without one).
bool IsW3cDate(std::string_view text);

} // namespace varnolt
