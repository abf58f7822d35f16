#include "editor/SearchResultPage.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace varnolt {
namespace {

std::vector<std::string> Urls(const SearchResultPage& page) {
    std::vector<std::string> urls;
    for (const auto& r : page.results) urls.push_back(r.url);
    return urls;
}

TEST(IndexCheckResultPageTest, ReadsResultLinksNumbersAndTotal) {
    const std::string html =
        "<html><body><div class=\"g-bar\"><a href=\"/prefs\">Preferences</a></div>"
        "<p id=\"resultStats\">Results <b>101</b> - <b>103</b> of about <b>1,234</b> for site:a.test</p>"
        "<ol start=\"101\">"
        "<li class=\"g\"><h3 class=\"r\"><a href=\"http://a.test/One.html?x=1&amp;y=2\">One</a></h3>"
        "<span><a href=\"/cache?q=1\">Cached</a></span></li>"
        "<li class=\"g w0\"><span><a href=\"/cache?q=2\">Cached</a></span>"
        "<h3 class=\"r x\"><a href=\"http://a.test/two\">Two</a></h3></li>"
        "<li class=\"g\"><a href=\"/local/three.html\">Three</a></li>"
        "<li class=\"g\"><h3 class=\"r\">no link</h3></li>"
        "</ol></body></html>";
    const SearchResultPage page = ReadSearchResultPage(html, "http://engine.test");
    EXPECT_EQ(Urls(page), (std::vector<std::string>{"http://a.test/One.html?x=1&y=2", "http://a.test/two",
                                                    "http://engine.test/local/three.html"}));
    ASSERT_EQ(page.results.size(), 3u);
    EXPECT_EQ(page.results[0].number, 101);
    EXPECT_EQ(page.results[2].number, 103);
    ASSERT_TRUE(page.total);
    EXPECT_DOUBLE_EQ(*page.total, 1234.0);
}

TEST(IndexCheckResultPageTest, TotalFormsAndPagesWithoutResults) {
    struct Case {
        std::string body;
        std::optional<double> total;
        std::size_t results;
    };
    const Case cases[] = {
        {"<div id=\"resultStats\">About 98,765 results</div><div class=\"g\"><a href=\"http://a.test/\">A</a></div>",
         98765.0, 1},
        {"<p>about\xC2\xA0"
         "12 RESULTS</p>",
         12.0, 0},
        {"<p>Your search did not match any documents. Read more about us.</p>", std::nullopt, 0},
        {"<p>about 7 days ago</p>", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        const auto page = ReadSearchResultPage("<html><body>" + c.body + "</body></html>", "http://engine.test");
        EXPECT_EQ(page.total, c.total) << c.body;
        EXPECT_EQ(page.results.size(), c.results) << c.body;
        if (!page.results.empty()) {
            EXPECT_EQ(page.results[0].number, 1);
        }
    }
    EXPECT_THROW(ReadSearchResultPage("", "http://engine.test"), std::runtime_error);
}

} // namespace
} // namespace varnolt
