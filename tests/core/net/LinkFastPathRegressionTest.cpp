// Links the string shortcut once resolved differently from the URL API
// (found by fuzz/fuzz_html_links.cpp; the fixture's first line is the base,
// each further line a link).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "TestPaths.h"
#include "net/UrlParts.h"

namespace varnolt {
namespace {

TEST(LinkFastPathRegressionTest, EmptySegmentsNextToDotSegmentsResolveAsTheURLAPIDoes) {
    std::istringstream lines(
        test::ReadFile(test::DataDir() / "fuzz-regressions" / "links-empty-segments-near-dots.txt"));
    std::string base;
    ASSERT_TRUE(std::getline(lines, base));
    const LinkResolver resolver(base);
    int links = 0;
    for (std::string link; std::getline(lines, link); ++links) {
        SCOPED_TRACE(link);
        EXPECT_EQ(resolver.Resolve(link), ResolveLinkWithURLAPI(base, link));
    }
    EXPECT_EQ(links, 8);
    EXPECT_EQ(resolver.Resolve("..//..?ml"), "http://127.0.0.1:43211/?ml");
}

} // namespace
} // namespace varnolt
