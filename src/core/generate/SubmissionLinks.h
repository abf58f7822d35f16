#pragma once

#include <string>
#include <string_view>

#include "model/cvSiteMap.h"

namespace varnolt {

// Where a site owner hands a written sitemap to the search engines. The
// pages take the site's address as a query value.
inline constexpr const char* kGoogleSitemapsPage = "https://search.google.com/search-console/sitemaps";
inline constexpr const char* kGoogleSiteParameter = "resource_id";
inline constexpr const char* kBingSitemapsPage = "https://www.bing.com/webmasters/sitemaps";
inline constexpr const char* kBingSiteParameter = "siteUrl";

// The site's root address: scheme and host (port included) of the first item
// whose URL may go into a sitemap, followed by "/"; empty when there is none.
std::string SiteRootAddress(const cvSiteMap& siteMap);

// `page` with "?parameter=" and the site's root address percent-encoded as a
// query value; `page` alone when the site is not known.
std::string SubmissionPage(std::string_view page, std::string_view parameter, std::string_view siteRoot);

// The public address of a written sitemap file: the web folder (the site's
// root, or the folder the owner gave for a split sitemap) followed by the
// file's name; a "/" is put between them when the folder lacks it. Empty when
// the folder is not known.
std::string SitemapAddress(std::string_view webFolder, std::string_view localPath);

// The line that announces a sitemap in robots.txt.
std::string RobotsSitemapLine(std::string_view sitemapAddress);

} // namespace varnolt
