/*
 * Tests ListSortKeys, which gives one integer key per sitemap item for a list column, against
 * CompareTextNoCase, UrlAscendingOrder, MatchesFirstOrder and ListSortOrder. Shown turns keys into
 * 1-based positions by a stable sort, so ties keep sitemap order in both directions. The last test
 * checks that ListSortOrder equals that order, shifted to 0-based, for every column and direction.
 */
#include "editor/ListOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "EditorTestUtil.h"
#include "editor/HighlightPass.h"

namespace varnolt {
namespace {

// Positions (1-based) in the order a stable sort by the keys shows them.
std::vector<std::int32_t> Shown(const std::vector<std::int32_t>& keys, bool descending = false) {
    std::vector<std::int32_t> order(keys.size());
    std::iota(order.begin(), order.end(), 1);
    // Descending uses > rather than reversing the result, so equal keys stay in sitemap order. For
    // example, keys {3, 1, 3} show as {2, 1, 3} ascending and {1, 3, 2} descending.
    std::stable_sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
        const auto ka = keys[static_cast<std::size_t>(a - 1)];
        const auto kb = keys[static_cast<std::size_t>(b - 1)];
        return descending ? ka > kb : ka < kb;
    });
    return order;
}

// Positions 1 and 4 tie on URL, as do 2 and 3, so ascending gives 2, 3, 1, 4 and descending gives
// 1, 4, 2, 3, with each tie in sitemap order both ways.
TEST(ListOrderTest, TextsIgnoreCaseAndTiesKeepSiteMapOrderBothWays) {
    cvSiteMap map;
    test::AddItem(map, "http://b.test/x", "beta");
    test::AddItem(map, "http://A.test/", "Alpha");
    test::AddItem(map, "http://a.test/", "alpha");
    test::AddItem(map, "http://b.test/X", "\xC3\x84pfel"); // Äpfel sorts after the ASCII letters
    const auto urls = ListSortKeys(map, ListColumn::URL);
    EXPECT_EQ(urls[1], urls[2]);
    EXPECT_EQ(urls[0], urls[3]);
    EXPECT_EQ(Shown(urls), (std::vector<std::int32_t>{2, 3, 1, 4}));
    EXPECT_EQ(Shown(urls, true), (std::vector<std::int32_t>{1, 4, 2, 3}));
    // The list's URL order is the one Clear Highlights restores.
    EXPECT_EQ(Shown(urls), UrlAscendingOrder(map));
    EXPECT_EQ(Shown(ListSortKeys(map, ListColumn::Title)), (std::vector<std::int32_t>{2, 3, 1, 4}));
}

// Texts compare as if lowered, a shorter prefix sorts first ("ab" before "ABC"), and Ä equals ä
// but sorts after z.
TEST(ListOrderTest, ComparisonIgnoresCaseLikeLowerCase) {
    EXPECT_EQ(CompareTextNoCase("http://Site/ABC", "http://site/abc"), 0);
    EXPECT_LT(CompareTextNoCase("http://site/abc", "http://SITE/abD"), 0);
    EXPECT_GT(CompareTextNoCase("b", "A"), 0);
    EXPECT_LT(CompareTextNoCase("ab", "ABC"), 0);
    EXPECT_LT(CompareTextNoCase("[", "a"), 0); // as lowered: '[' (0x5B) before 'a'
    EXPECT_EQ(CompareTextNoCase("\xC3\x84pfel", "\xC3\xA4pfel"), 0);
    EXPECT_GT(CompareTextNoCase("\xC3\x84", "z"), 0);
}

// Priorities {10, 2, 5, 2, 0} sort numerically: ascending gives 5, 2, 4, 3, 1, and descending
// gives 1, 3, 2, 4, 5. The Match keys sorted descending must equal MatchesFirstOrder.
TEST(ListOrderTest, PriorityIsNumericAndMatchPutsMarksFirstDescending) {
    cvSiteMap map;
    for (const int p : {10, 2, 5, 2, 0})
        test::AddItem(map, "http://h/" + std::to_string(p))->SetPriority(static_cast<std::uint8_t>(p));
    EXPECT_EQ(Shown(ListSortKeys(map, ListColumn::Priority)), (std::vector<std::int32_t>{5, 2, 4, 3, 1}));
    EXPECT_EQ(Shown(ListSortKeys(map, ListColumn::Priority), true), (std::vector<std::int32_t>{1, 3, 2, 4, 5}));
    const std::vector<std::uint8_t> marks{0, 1, 0, 1, 0};
    const auto match = ListSortKeys(map, ListColumn::Match, marks);
    EXPECT_EQ(Shown(match, true), MatchesFirstOrder(marks));
}

// Dates sort as text, so the empty date comes first. Frequencies compare without case: "Always",
// then "daily", then "Weekly".
TEST(ListOrderTest, DatesAndFrequenciesSortAsStoredText) {
    cvSiteMap map;
    test::AddItem(map, "u1")->SetLastMod("2006-03-05");
    test::AddItem(map, "u2")->SetLastMod("");
    test::AddItem(map, "u3")->SetLastMod("2005-12-31");
    map.Items(1)->SetChangeFreq("Weekly");
    map.Items(2)->SetChangeFreq("daily");
    map.Items(3)->SetChangeFreq("Always");
    EXPECT_EQ(Shown(ListSortKeys(map, ListColumn::LastModified)), (std::vector<std::int32_t>{2, 3, 1}));
    EXPECT_EQ(Shown(ListSortKeys(map, ListColumn::ChangeFreq)), (std::vector<std::int32_t>{3, 2, 1}));
}

TEST(ListOrderTest, ListOrderIsTheStableSortByTheKeysForEveryColumnBothWays) {
    // Ties of every length: URLs repeated in other letter case, few change
    // frequencies and dates, mostly empty titles, priorities, marks, and a
    // missing item.
    cvSiteMap map;
    std::vector<std::uint8_t> marks;
    for (int i = 0; i < 90; ++i) {
        std::string url = "http://shop.test/" + std::to_string(i % 40);
        if (i % 3 == 0) url = "HTTP://SHOP.TEST/" + std::to_string(i % 40);
        auto item = test::AddItem(map, url, i % 11 == 0 ? "Title " + std::to_string(i % 4) : "");
        item->SetChangeFreq(i % 3 == 0 ? "Weekly" : (i % 3 == 1 ? "daily" : "Monthly"));
        item->SetLastMod("2006-03-" + std::to_string(10 + i % 7));
        item->SetPriority(static_cast<std::uint8_t>(i % 5));
        marks.push_back(i % 4 == 0 ? 1 : 0);
    }
    // An empty item pointer with a set mark is added, so keys and order must cover a missing item
    // too.
    map.Add(SiteMapItemPtr());
    marks.push_back(1);
    for (int column = 0; column < kListColumns; ++column) {
        for (const bool descending : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "column " << column << (descending ? " descending" : " ascending"));
            std::vector<std::int32_t> expected = Shown(ListSortKeys(map, ListColumn(column), marks), descending);
            // Shown gives 1-based positions, while ListSortOrder's result is 0-based.
            for (auto& position : expected) --position;
            EXPECT_EQ(ListSortOrder(map, ListColumn(column), descending, marks), expected);
        }
    }
}

} // namespace
} // namespace varnolt
