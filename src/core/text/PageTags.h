#pragma once

#include <string>
#include <string_view>

namespace varnolt {

// Plain text scans of a page's HTML (no parsing, no entity decoding).
std::string GetTitleTag(std::string_view html);
std::string GetMetaKeywords(std::string_view html);
std::string GetMetaDescription(std::string_view html);

// The host part of an http:// or https:// URL (scheme in any letter case),
// with any "www." and port as written; other texts as the scan rules give.
std::string GetHostName(std::string_view url);
// The same host as a view into `url`, for scans over many URLs.
std::string_view GetHostNameView(std::string_view url);

} // namespace varnolt
