/*
 * Tests Find, which searches one named field of every site map row for a text, ignoring case. It
 * returns either a HighlightResult, holding a mark per row, the match count and a status line, or
 * a UserMessage when the text is blank. Fill builds three rows whose fields share words such as
 * "about", so the rows that match show which field was searched. Matched turns the marks into row
 * numbers for comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorTestUtil.h"
#include "editor/Find.h"

using namespace varnolt;
using namespace varnolt::test;

namespace {

// Three items whose fields are told apart by their texts.
void Fill(cvSiteMap& siteMap) {
    auto about = AddItem(siteMap, "http://www.example.com/about.html", "About Us");
    about->SetLinkFoundOn("http://www.example.com/");
    about->SetKeywords("company, history");
    about->SetDescription("Who we are");
    about->SetDetails("check the  photo");

    auto shop = AddItem(siteMap, "http://www.example.com/shop/Index.html", "Café Shop");
    shop->SetLinkFoundOn("http://www.example.com/about.html");
    shop->SetKeywords("coffee, cups");
    shop->SetDescription("Buy coffee about town");

    auto news = AddItem(siteMap, "http://www.example.com/news.html", "News");
    news->SetLinkFoundOn("User Specified Start Page!");
    news->SetDescription(" leading space");
}

// marks is indexed from 0, one entry per row; the positions are reported from 1.
std::vector<std::int32_t> Matched(const HighlightResult& result) {
    std::vector<std::int32_t> positions;
    for (std::size_t i = 0; i < result.marks.size(); ++i)
        if (result.marks[i]) positions.push_back(static_cast<std::int32_t>(i + 1));
    return positions;
}

} // namespace

TEST(Find, EachFieldSearchesItsOwnPropertyIgnoringCase) {
    cvSiteMap siteMap;
    Fill(siteMap);
    const struct {
        const char* field;
        const char* text;
        std::vector<std::int32_t> expected;
    } cases[] = {
        {"URL", "ABOUT", {1}},
        {"URL", "index.HTML", {2}},
        {"URL", "http://www.example.com/", {1, 2, 3}},
        {"Link Found On URL", "about", {2}},
        {"Link Found On URL", "start page", {3}},
        {"Title Tag", "CAFÉ", {2}}, // letters beyond ASCII ignore case too
        {"Title Tag", "us", {1}},
        {"Meta Keywords Tag", "coffee", {2}},
        {"Meta Description Tag", "about", {2}}, // the description, not the linked-on URL
        {"Meta Description Tag", " leading", {3}},
        {"Meta Description Tag", "leading", {3}},
        {"Meta Description Tag", " town", {2}},
        {"Meta Description Tag", "  town", {}}, // searched as typed, spaces included
        {"User Notes", "photo", {1}},
        {"User Notes", "e", {1}}, // rows without notes never match
        {"User Notes", "the  photo", {1}},
        {"Title", "News", {}}, // not a field of the list
        {"url", "about", {}},
    };
    // Each case checks both the marked rows and the count, which must agree. A field name outside
    // the list, or one written in another case, marks nothing instead of failing.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " contains '" + c.text + "'");
        const auto outcome = Find(siteMap, c.field, c.text);
        ASSERT_TRUE(std::holds_alternative<HighlightResult>(outcome));
        const auto& result = std::get<HighlightResult>(outcome);
        EXPECT_EQ(Matched(result), c.expected);
        EXPECT_EQ(result.count, static_cast<std::int32_t>(c.expected.size()));
    }
}

TEST(Find, StatusTextNamesFieldAndTextAsTyped) {
    cvSiteMap siteMap;
    Fill(siteMap);
    const auto outcome = Find(siteMap, "URL", " ABOUT");
    ASSERT_TRUE(std::holds_alternative<HighlightResult>(outcome));
    // The status line keeps the text as typed, leading space included, and gives the share of rows
    // to one decimal: 0 of 3 is 0.0%.
    EXPECT_EQ(std::get<HighlightResult>(outcome).statusText,
              "0 item(s) (0.0%) highlighted that matched your search: URL contains  ABOUT");
    // Rows 1 and 2 were found on example URLs and row 3 was not, so 2 of 3 rows match, which is
    // 66.7%.
    EXPECT_EQ(std::get<HighlightResult>(Find(siteMap, "Link Found On URL", "example")).statusText,
              "2 item(s) (66.7%) highlighted that matched your search: Link Found On URL contains example");
}

TEST(Find, BlankTextIsRefusedAndMarksNothing) {
    cvSiteMap siteMap;
    Fill(siteMap);
    // A text that is empty or only spaces is refused with a warning before any row is searched.
    for (const char* text : {"", " ", "    "}) {
        const auto outcome = Find(siteMap, "URL", text);
        ASSERT_TRUE(std::holds_alternative<UserMessage>(outcome)) << "'" << text << "'";
        const auto& message = std::get<UserMessage>(outcome);
        EXPECT_EQ(message.severity, MessageSeverity::Warning);
        EXPECT_EQ(message.title, "Data Required!");
        EXPECT_EQ(message.text, "Enter some text to find to continue!");
    }
}
