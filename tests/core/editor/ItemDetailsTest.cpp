/*
 * Tests BuildItemDetailsText's three-line summary of a sitemap item, and the Warning that
 * IsSiteMapEmpty and CheckNeedsItems give for a sitemap with no items.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor/ItemDetails.h"
#include "editor/NeedsItems.h"

using namespace varnolt;

namespace {

// Concatenates piece times times; zero or a negative count gives an empty string.
std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

} // namespace

// Keywords and description of up to 100 characters stay whole, while longer ones keep 97
// characters plus "...". Size is pageSize/1024 with one decimal and thousands separators: 1536
// gives 1.5k, 51 gives 0.0k, and 1024*1234567 (1,264,196,608, still within int32) gives
// 1,234,567.0k.
TEST(ItemDetails, ThreeLinesWithCutTextsAndSizeInKilobytes) {
    const std::string s100 = Repeat("k", 100);
    const std::string s101 = Repeat("a", 97) + "bcde";
    const std::string cut = Repeat("a", 97) + "...";
    const struct {
        std::string keywords;
        std::string description;
        std::int32_t pageSize;
        std::string expected;
    } cases[] = {
        {"", "", 0, "Keywords: \r\nDescription: \r\nLinked On: http://x/  Size: 0.0k"},
        {s100, "d", 1536, "Keywords: " + s100 + "\r\nDescription: d\r\nLinked On: http://x/  Size: 1.5k"},
        {"k", s101, 1024 * 1234567,
         "Keywords: k\r\nDescription: " + cut + "\r\nLinked On: http://x/  Size: 1,234,567.0k"},
        {s101, s100, 51, "Keywords: " + cut + "\r\nDescription: " + s100 + "\r\nLinked On: http://x/  Size: 0.0k"},
        // Characters, not bytes: 100 two-byte letters stay whole, 101 are cut after 97.
        {Repeat("é", 100), "", 2048,
         "Keywords: " + Repeat("é", 100) + "\r\nDescription: \r\nLinked On: http://x/  Size: 2.0k"},
        {Repeat("é", 101), "", 2048,
         "Keywords: " + Repeat("é", 97) + "...\r\nDescription: \r\nLinked On: http://x/  Size: 2.0k"},
    };
    for (const auto& c : cases) {
        cvSiteMapItem item;
        item.SetKeywords(c.keywords);
        item.SetDescription(c.description);
        item.SetLinkFoundOn("http://x/");
        item.SetPageSize(c.pageSize);
        // The lines are joined by CR LF, and Linked On and Size share the third line, two spaces
        // apart.
        EXPECT_EQ(BuildItemDetailsText(item), c.expected);
    }
}

// CheckNeedsItems returns an empty result once the sitemap holds an item. For an empty sitemap it
// returns the refusal message with fixed title and text.
TEST(ItemDetails, EmptySiteMapIsRefusedWithTheNoItemsWarning) {
    cvSiteMap siteMap;
    EXPECT_TRUE(IsSiteMapEmpty(siteMap));
    const auto refused = CheckNeedsItems(siteMap);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->severity, MessageSeverity::Warning);
    EXPECT_EQ(refused->title, "No Sitemap Items!");
    EXPECT_EQ(refused->text, "There are no items in your Sitemap, please add items to continue!");

    siteMap.Add(cvSiteMapItem::New());
    EXPECT_FALSE(IsSiteMapEmpty(siteMap));
    EXPECT_FALSE(CheckNeedsItems(siteMap));
}
