#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace varnolt {

// The links a crawler follows on an HTML page, in page order: <a href>
// (except rel="nofollow"), <frame src> and <iframe src>, resolved against
// the page's <base href> or else pageURL, without fragments. Only http(s)
// URLs are given; mailto:, javascript: and the like are dropped, and so are
// relative links under a <base href> of another scheme. Image-map <area>
// links are not included. Duplicates are kept. Pages of any nesting depth
// and text length are read whole up to kMaxLinkPageBytes; a longer page
// gives the links of its first kMaxLinkPageBytes (the crawler fetches no
// page that long: its body limit is lower).
// Sets up the HTML parser once; call from the main thread before pages are
// read in other threads.
void PrepareHtmlParser();

inline constexpr std::size_t kMaxLinkPageBytes = std::size_t{64} << 20;

std::vector<std::string> FindPageLinks(std::string_view html, const std::string& pageURL);

} // namespace varnolt
