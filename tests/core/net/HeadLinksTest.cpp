/*
 * Checks that ReadHeadLinks returns the head's <link> elements in page order with each href
 * resolved against the base and the page URL, and that a <link> after <body> is left out;
 * HasRelToken matches whole blank-separated tokens in any letter case.
 */
#include "net/HeadLinks.h"

#include <gtest/gtest.h>

namespace varnolt {
namespace {

TEST(HeadLinksTest, HeadLinksAreResolvedAndTheBodyEndsTheScan) {
    const auto links = ReadHeadLinks("<html><head><base href=\"/b/\"><link rel=\"alternate\" hreflang=\"de\" "
                                     "href=\"de/\"><link rel=stylesheet href=\"http://cdn.e.com/s.css\">"
                                     "<link rel=icon><link rel=x href=\"javascript:alert(1)\"></head>"
                                     "<body><link rel=canonical href=\"/late\"></body></html>",
                                     "http://e.com/page");
    ASSERT_EQ(links.size(), 4u);
    EXPECT_EQ(links[0].rel, "alternate");
    EXPECT_EQ(links[0].hreflang, "de");
    EXPECT_EQ(links[0].href, "http://e.com/b/de/");
    EXPECT_EQ(links[1].href, "http://cdn.e.com/s.css");
    // A link with no href and one with a javascript: href both stay in the list, each with an
    // empty href.
    EXPECT_EQ(links[2].href, "");
    EXPECT_EQ(links[3].href, "");
    EXPECT_TRUE(HasRelToken(" Alternate\tCANONICAL ", "canonical"));
    EXPECT_FALSE(HasRelToken("canonicalx", "canonical"));
}

} // namespace
} // namespace varnolt
