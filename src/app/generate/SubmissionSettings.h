#pragma once

#include <string>

namespace varnolt::app {

// The search engines' sitemaps pages the submission links open: the
// engine's defaults, unless VARNOLT_GOOGLE_SITEMAPS_PAGE or
// VARNOLT_BING_SITEMAPS_PAGE names another address (the consoles move).
std::string GoogleSitemapsPage();
std::string BingSitemapsPage();

} // namespace varnolt::app
