// Links the string shortcut once resolved differently from the URL API
// (found by fuzz/fuzz_html_links.cpp; each fixture's first line is the base,
// each further line a link).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "TestPaths.h"
#include "net/UrlParts.h"

namespace varnolt {
namespace {

TEST(LinkFastPathRegressionTest, OddPathsResolveAsTheURLAPIDoes) {
    const struct {
        const char* file;
        int links;
        const char* link;     // one link of the file...
        const char* expected; // ...and what it resolves to
    } cases[] = {
        // Empty segments next to dot segments in the link.
        {"links-empty-segments-near-dots.txt", 8, "..//..?ml", "http://127.0.0.1:43211/?ml"},
        // An empty segment in the base's path.
        {"links-base-with-empty-segment.txt", 4, "x.html", "http://127.0.0.1:4321/x.html"},
        // Nothing but dot segments before a query.
        {"links-dot-segments-before-query.txt", 4, "../?.html", "http://127.0.0.1:43211/s01?.html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::istringstream lines(test::ReadFile(test::DataDir() / "fuzz-regressions" / c.file));
        std::string base;
        ASSERT_TRUE(std::getline(lines, base));
        const LinkResolver resolver(base);
        int links = 0;
        for (std::string link; std::getline(lines, link); ++links) {
            SCOPED_TRACE(link);
            EXPECT_EQ(resolver.Resolve(link), ResolveLinkWithURLAPI(base, link));
        }
        EXPECT_EQ(links, c.links);
        EXPECT_EQ(resolver.Resolve(c.link), c.expected);
    }
}

} // namespace
} // namespace varnolt
