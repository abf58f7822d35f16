#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varnolt {

// Plain text scans of a page's HTML (no parsing, no entity decoding).
// A title or meta text longer than kMaxTagTextBytes is cut to at most that
// many bytes, at the start of a UTF-8 character, so a page cannot put
// megabytes into one item of the site map.
inline constexpr std::size_t kMaxTagTextBytes = 64 * 1024;
std::string GetTitleTag(std::string_view html);
std::string GetMetaKeywords(std::string_view html);
std::string GetMetaDescription(std::string_view html);

// The host part of an http:// or https:// URL (scheme in any letter case),
// with any "www." and port as written; other texts as the scan rules give.
std::string GetHostName(std::string_view url);
// The same host as a view into `url`, for scans over many URLs.
std::string_view GetHostNameView(std::string_view url);

} // namespace varnolt
