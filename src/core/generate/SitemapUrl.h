#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text/UserText.h"

namespace varnolt {

// The XML sitemap schema's limit on a <loc> value, in characters.
inline constexpr std::size_t kMaxLocLength = 2048;

// True when an item's URL may go into a sitemap: it starts with "http://" or
// "https://" (any letter case) and names something after that. Empty URLs,
// "javascript:", "mailto:", "file:" and the like are left out of every
// output.
bool IsSitemapUrl(std::string_view url);

// The sentence that tells how many items were left out for their URL
// ("Left out 3 items whose URL is empty or not an http or https address.").
UserText LeftOutText(std::int64_t count);

} // namespace varnolt
