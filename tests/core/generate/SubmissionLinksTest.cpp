/*
 * Tests the helpers behind sitemap submission links: the site root taken from the site map, search
 * engine pages that carry the site as an encoded query value, and the public sitemap address with
 * its robots.txt line.
 */
#include <gtest/gtest.h>

#include "GenerateFixtures.h"
#include "generate/SubmissionLinks.h"

namespace varnolt {
namespace {

using test::MakeItem;

TEST(SubmissionLinks, SiteRootIsTheFirstSitemapItemsSchemeAndHost) {
    cvSiteMap map;
    // An empty map, and a map whose items have no http or https URL, both give an empty root.
    EXPECT_EQ(SiteRootAddress(map), "");
    map.Add(MakeItem(""));
    map.Add(MakeItem("mailto:me@example.com"));
    EXPECT_EQ(SiteRootAddress(map), "");
    map.Add(MakeItem("HTTPS://www.example.com:8443/a/b.html?x=1"));
    map.Add(MakeItem("http://other.example.org/"));
    // Only the first usable item counts; its scheme is lower-cased, the port kept, and path and
    // query dropped.
    EXPECT_EQ(SiteRootAddress(map), "https://www.example.com:8443/");
}

TEST(SubmissionLinks, PagesCarryTheSiteAsAnEncodedQueryValue) {
    EXPECT_EQ(SubmissionPage(kGoogleSitemapsPage, kGoogleSiteParameter, "https://www.example.com/"),
              "https://search.google.com/search-console/sitemaps?resource_id="
              "https%3A%2F%2Fwww.example.com%2F");
    EXPECT_EQ(SubmissionPage(kBingSitemapsPage, kBingSiteParameter, "http://a.example:81/"),
              "https://www.bing.com/webmasters/sitemaps?siteUrl=http%3A%2F%2Fa.example%3A81%2F");
    // With no site, the page is returned without any query.
    EXPECT_EQ(SubmissionPage(kBingSitemapsPage, kBingSiteParameter, ""), kBingSitemapsPage);
}

TEST(SubmissionLinks, SitemapAddressAndRobotsLine) {
    // Only the file name of the output path is joined to the folder address, a missing slash is
    // added, and Windows backslashes also separate the name; an empty address gives "".
    EXPECT_EQ(SitemapAddress("http://www.example.com/", "/out/my site/Sitemap.xml"),
              "http://www.example.com/Sitemap.xml");
    EXPECT_EQ(SitemapAddress("http://www.example.com/maps", "C:\\out\\Sitemap.txt"),
              "http://www.example.com/maps/Sitemap.txt");
    EXPECT_EQ(SitemapAddress("", "/out/Sitemap.xml"), "");
    EXPECT_EQ(RobotsSitemapLine("http://www.example.com/Sitemap.xml"), "Sitemap: http://www.example.com/Sitemap.xml");
}

} // namespace
} // namespace varnolt
