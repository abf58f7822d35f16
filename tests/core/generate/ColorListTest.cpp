/*
 * Tests that colour-list text parses into name and hex entries followed by a trailing "Custom..."
 * entry with an empty value. It also checks that an entry is found by its exact stored value, and
 * that packed colour numbers convert to and from six-digit hex. The packed number keeps red in its
 * low byte.
 */
#include <gtest/gtest.h>

#include "TestPaths.h"
#include "generate/ColorList.h"
#include "generate/ColorValue.h"

namespace varnolt {
namespace {

TEST(ColorList, ParsesNameHashValueLinesAndEndsWithCustom) {
    // Skipped lines: the blank one, the whitespace-only one, the one without '#', the five-digit
    // value and the non-hex value. Names keep their inner spaces, text after the value is ignored,
    // CRLF and LF both end a line, and the unterminated last line still counts.
    const std::string text = "AliceBlue # F0F8FF\r\n"
                             "\r\n"
                             "   \r\n"
                             "  Dark Khaki\t#\tBDB76B  # a comment\r\n"
                             "no hash here\r\n"
                             "Broken # 12345\r\n"
                             "NotHex # GGGGGG\r\n"
                             "lower # f0e68c\n"
                             "Last#000080";
    const auto list = ParseColorList(text);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"AliceBlue", "F0F8FF"}, {"Dark Khaki", "BDB76B"}, {"lower", "f0e68c"}, {"Last", "000080"}, {"Custom...", ""}};
    ASSERT_EQ(list.size(), expected.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].name, expected[i].first);
        EXPECT_EQ(list[i].value, expected[i].second);
    }
    // Empty text still yields the lone "Custom..." entry.
    EXPECT_EQ(ParseColorList("").size(), 1u);
    // An unreadable file also ends with "Custom...", so callers can rely on it always being
    // present.
    EXPECT_EQ(LoadColorList("/no/such/colorlist.txt").back().name, "Custom...");
}

TEST(ColorList, StoredColoursAreFoundByExactValue) {
    const auto list = ParseColorList("White # FFFFFF\nKhaki # F0E68C\nkhaki2 # f0e68c\n");
    // The leading '#' is optional. The match is exact text, so "F0E68C" finds entry 1 and never
    // the lowercase entry 2.
    EXPECT_EQ(FindColorEntry(list, "#F0E68C"), 1);
    EXPECT_EQ(FindColorEntry(list, "F0E68C"), 1);
    EXPECT_EQ(FindColorEntry(list, "#f0e68c"), 2); // letter case counts
    EXPECT_EQ(FindColorEntry(list, "#123456"), -1);
    EXPECT_EQ(FindColorEntry(list, "#"), -1); // never the empty Custom... entry
}

TEST(ColorList, ShippedListHasEveryLineAsAnEntry) {
    const auto path = test::DataDir().parent_path().parent_path() / "data" / "colorlist.txt";
    const std::string text = test::ReadFile(path);
    ASSERT_FALSE(text.empty()) << path;
    std::size_t lines = 0;
    // This counts '\n' characters. A size of lines + 1 means every line became an entry, plus
    // "Custom...".
    for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; ++at) ++lines;
    const auto list = ParseColorList(text);
    EXPECT_EQ(list.size(), lines + 1);
    // The default colours of a new project are named entries.
    for (const char* stored : {"#FFFFFF", "#000000", "#F0E68C", "#000080", "#EEEEEE"})
        EXPECT_GE(FindColorEntry(list, stored), 0) << stored;
}

TEST(ColorValue, ConvertsBetweenNumbersAndHex) {
    struct Case {
        std::uint32_t color;
        std::string hex;
    };
    const Case cases[] = {
        {0x8000FF, "FF0080"}, {0, "000000"}, {0xFFFFFF, "FFFFFF"}, {0x010203, "030201"}, {0x8CE6F0, "F0E68C"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ColorToHex(c.color), c.hex);
        EXPECT_EQ(HexToColor(c.hex), c.color);
        EXPECT_EQ(HexToColor("#" + c.hex), c.color);
    }
    EXPECT_EQ(GetRed(0x8000FF), 0xFF);
    EXPECT_EQ(GetGreen(0x8000FF), 0x00);
    EXPECT_EQ(GetBlue(0x8000FF), 0x80);
    // The value must be exactly six hex digits, optionally after '#'.
    for (const char* bad : {"", "FFF", "FFFFFFF", "GG0000", "#12345"}) EXPECT_FALSE(HexToColor(bad)) << bad;
    EXPECT_EQ(PageColor("#F0E68C"), "#F0E68C");
    EXPECT_EQ(PageColor("F0E68C"), "#F0E68C");
    // PageColor drops every '#' and puts a single one in front.
    EXPECT_EQ(PageColor("##12#3456"), "#123456");
}

} // namespace
} // namespace varnolt
