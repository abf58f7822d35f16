#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnolt {

// The links a crawler follows on an HTML page, in page order: <a href>
// (except rel="nofollow"), <frame src> and <iframe src>, resolved against
// the page's <base href> or else pageURL, without fragments. Only http(s)
// URLs are given; mailto:, javascript: and the like are dropped. Image-map
// <area> links are not included. Duplicates are kept.
// Sets up the HTML parser once; call from the main thread before pages are
// read in other threads.
void PrepareHtmlParser();

std::vector<std::string> FindPageLinks(std::string_view html, const std::string& pageURL);

} // namespace varnolt
