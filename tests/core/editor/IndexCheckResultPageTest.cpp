/*
 * Checks ReadSearchResultPage, which turns a search result page's HTML into its result links,
 * their numbers, the stated total and the shown range. Results come from elements whose class
 * includes g. Their links have entities decoded and are resolved against the engine address when
 * relative, and they are numbered from the list's start attribute. The cases cover several ways of
 * stating the total, pages without results, and an empty page that throws. They also cover pages
 * built to overwhelm a reader, where all results must still be read and every number held at
 * kMaxResultNumber.
 */
#include "editor/SearchResultPage.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace varnolt {
namespace {

// Collects the result URLs in page order for one comparison.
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
    // The second result's cached link comes before its heading, yet the heading link is taken. A
    // result with only a plain relative link is resolved against the engine address, and one with
    // no link is skipped. That gives 3 results numbered from the list start of 101.
    const SearchResultPage page = ReadSearchResultPage(html, "http://engine.test");
    EXPECT_EQ(Urls(page), (std::vector<std::string>{"http://a.test/One.html?x=1&y=2", "http://a.test/two",
                                                    "http://engine.test/local/three.html"}));
    ASSERT_EQ(page.results.size(), 3u);
    EXPECT_EQ(page.results[0].number, 101);
    EXPECT_EQ(page.results[2].number, 103);
    ASSERT_TRUE(page.total);
    // The comma in 1,234 is read as a thousands separator.
    EXPECT_DOUBLE_EQ(*page.total, 1234.0);
}

TEST(IndexCheckResultPageTest, TotalFormsAndPagesWithoutResults) {
    struct Case {
        std::string body;
        std::optional<double> total;
        std::size_t results;
    };
    // A total is read from "About N results" in either letter case, also with the two escaped
    // bytes between "about" and the number. "About" followed by a number and another word, or by
    // no number, gives no total. Without a list start, results are numbered from 1.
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
    // An empty document is an error, not a page without results.
    EXPECT_THROW(ReadSearchResultPage("", "http://engine.test"), std::runtime_error);
}

// Pages built to break a reader: every one of the 50 results is read, and
// numbers of any length stay within the cap without an exception.
TEST(IndexCheckResultPageTest, HostilePagesAreReadWhole) {
    using namespace std::string_literals;
    std::string results;
    for (int i = 1; i <= 50; ++i)
        results +=
            "<li class=\"g\"><h3 class=\"r\"><a href=\"http://a.test/" + std::to_string(i) + "\">R</a></h3></li>";
    // The shown value comes from the end of the "Results a - b" range, 50 here.
    const std::string stats = "<p id=\"resultStats\">Results <b>1</b> - <b>50</b> of about <b>50</b></p>";
    const std::string list = "<ol start=\"1\">" + results + "</ol>";
    std::string open300, close300;
    for (int i = 0; i < 300; ++i) {
        open300 += "<div>";
        close300 += "</div>";
    }
    const std::string digits500(500, '9');
    struct Case {
        const char* name;
        std::string body;
        std::int64_t firstNumber;
        std::optional<double> total;
        std::int64_t shown = 50;
    };
    const Case cases[] = {
        {"results nested 300 deep", stats + open300 + list + close300, 1, 50.0},
        {"results after a 300-deep block", stats + open300 + "x" + close300 + list, 1, 50.0},
        {"results after 30 MB of text", stats + "<p>" + std::string(30u << 20, 'x') + "</p>" + list, 1, 50.0},
        {"a NUL in an attribute before them", stats + "<img alt=\"a\0b\">"s + list, 1, 50.0},
        {"a total of 500 digits", "<p>Results <b>1</b> - <b>50</b> of about <b>" + digits500 + "</b></p>" + list, 1,
         static_cast<double>(kMaxResultNumber)},
        {"a list start of 20 digits", stats + "<ol start=\"99999999999999999999\">" + results + "</ol>",
         kMaxResultNumber, 50.0},
        {"a list start that is no number", stats + "<ol start=\"-x\">" + results + "</ol>", 1, 50.0},
        {"a shown range from 0 to 500 digits",
         "<p>Results <b>0</b> - <b>" + digits500 + "</b> of about <b>50</b></p>" + list, 1, 50.0, kMaxResultNumber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto page = ReadSearchResultPage("<html><body>" + c.body + "</body></html>", "http://engine.test");
        // All 50 results, down to the last, must be read in every case.
        ASSERT_EQ(page.results.size(), 50u);
        EXPECT_EQ(page.results.back().url, "http://a.test/50");
        EXPECT_EQ(page.results.front().number, c.firstNumber);
        EXPECT_LE(page.results.back().number, kMaxResultNumber);
        EXPECT_EQ(page.total, c.total);
        EXPECT_EQ(page.shown, c.shown);
    }
}

} // namespace
} // namespace varnolt
