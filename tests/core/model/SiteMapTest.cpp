/*
 * Tests cvSiteMap as a 1-based list of shared item pointers. It covers lookup, Remove and
 * RemoveAll, and shared items across positions and lists. It then covers CheckDuplicate: which
 * listed item matches under each case rule, and how a match merges the candidate's date, size and
 * title into that item. The last tests check that the URL index behind FindURL and CheckDuplicate
 * follows adds, removals, URL changes made through other references, and non-ASCII or malformed
 * UTF-8 URLs. MakeItem builds the candidates and listed items.
 */
#include <gtest/gtest.h>

#include "model/cvSiteMap.h"

using namespace varnolt;

namespace {

// Builds an item through its setters; by default the date and title are empty and the size is 0.
SiteMapItemPtr MakeItem(std::string url, std::string lastMod = "", std::int32_t size = 0, std::string title = "") {
    auto item = cvSiteMapItem::New();
    item->SetURL(std::move(url));
    item->SetLastMod(std::move(lastMod));
    item->SetPageSize(size);
    item->SetTitle(std::move(title));
    return item;
}

} // namespace

TEST(SiteMapItem, NewItemHasEmptyDefaults) {
    cvSiteMapItem item;
    EXPECT_EQ(item.URL(), "");
    EXPECT_EQ(item.PageSize(), 0);
    EXPECT_EQ(item.Priority(), 0);
    EXPECT_FALSE(item.OnGoogle());
    EXPECT_FALSE(item.OnYahoo());
}

// Items returns nullptr for any position outside 1..Count, including 0 and negative positions.
TEST(SiteMap, PositionsAreOneBasedAndOutOfRangeIsNull) {
    cvSiteMap map;
    EXPECT_EQ(map.Items(0), nullptr);
    EXPECT_EQ(map.Items(1), nullptr);
    auto a = MakeItem("http://a/");
    auto b = MakeItem("http://b/");
    map.Add(a);
    map.Add(b);
    EXPECT_EQ(map.Count(), 2);
    EXPECT_EQ(map.Items(1), a);
    EXPECT_EQ(map.Items(2), b);
    EXPECT_EQ(map.Items(0), nullptr);
    EXPECT_EQ(map.Items(3), nullptr);
    EXPECT_EQ(map.Items(-1), nullptr);
}

TEST(SiteMap, RemoveIgnoresBadPositionsAndClosesGaps) {
    cvSiteMap map;
    map.Remove(1); // empty list
    for (const char* u : {"http://a/", "http://b/", "http://c/"}) map.Add(MakeItem(u));
    // Positions 0, 4 and -3 fall outside 1..3, so these calls change nothing.
    map.Remove(0);
    map.Remove(4);
    map.Remove(-3);
    EXPECT_EQ(map.Count(), 3);
    map.Remove(2);
    ASSERT_EQ(map.Count(), 2);
    EXPECT_EQ(map.Items(1)->URL(), "http://a/");
    EXPECT_EQ(map.Items(2)->URL(), "http://c/");
    map.RemoveAll();
    EXPECT_EQ(map.Count(), 0);
}

// The list holds pointers, so one item can sit in two positions and in two lists. A change through
// any one of them shows in all, and emptying one list leaves the item in the other.
TEST(SiteMap, OneObjectInTwoPositionsAndTwoLists) {
    cvSiteMap run, project;
    auto item = MakeItem("http://a/");
    run.Add(item);
    project.Add(item);
    project.Add(item);
    project.Items(2)->SetTitle("changed");
    EXPECT_EQ(project.Items(1)->Title(), "changed");
    EXPECT_EQ(run.Items(1)->Title(), "changed");
    run.RemoveAll();
    EXPECT_EQ(project.Items(1)->Title(), "changed");
}

TEST(SiteMapCheckDuplicate, EmptyListAnswersFalse) {
    cvSiteMap map;
    auto c = MakeItem("http://a/");
    EXPECT_FALSE(map.CheckDuplicate(*c, false, true));
    EXPECT_EQ(map.Count(), 0);
}

// The second argument of CheckDuplicate chooses a case-sensitive match, and the third chooses
// whether metas are copied.
TEST(SiteMapCheckDuplicate, CaseRulesAndFirstMatchInListOrder) {
    cvSiteMap map;
    auto first = MakeItem("http://Host/Page");
    auto second = MakeItem("http://host/page");
    map.Add(first);
    map.Add(second);

    auto candidate = MakeItem("http://HOST/PAGE", "2006-03-01");
    // Without case, both listed items match, but only the first in list order takes the
    // candidate's date.
    EXPECT_TRUE(map.CheckDuplicate(*candidate, false, false));
    EXPECT_EQ(first->LastMod(), "2006-03-01");
    EXPECT_EQ(second->LastMod(), "");
    EXPECT_EQ(first->URL(), "http://Host/Page"); // keeps its own letter case

    EXPECT_FALSE(map.CheckDuplicate(*candidate, true, false));
    auto exact = MakeItem("http://host/page", "2007-01-01");
    EXPECT_TRUE(map.CheckDuplicate(*exact, true, false));
    EXPECT_EQ(second->LastMod(), "2007-01-01");

    // A trailing slash makes another URL; nothing is normalised.
    EXPECT_FALSE(map.CheckDuplicate(*MakeItem("http://host/page/"), false, false));
    // Leading spaces are not trimmed either.
    EXPECT_FALSE(map.CheckDuplicate(*MakeItem(" http://host/page"), false, false));
}

// Each case runs a matching candidate against one listed item and checks which fields the merge
// overwrites.
TEST(SiteMapCheckDuplicate, MergeRulesForDateSizeAndMetas) {
    struct Case {
        const char* name;
        std::string listedDate, candDate;
        std::int32_t listedSize, candSize;
        bool updateMetas;
        std::string candTitle;
        std::string wantDate;
        std::int32_t wantSize;
        std::string wantTitle;
    };
    // From these cases: a non-empty candidate date is written, while an empty one keeps the listed
    // date. A positive size replaces the listed one, but 0 or a negative size does not. The title
    // is copied only when metas are on, even when it is empty.
    const Case cases[] = {
        {"empty date keeps listed date", "2006-01-01", "", 10, 0, false, "", "2006-01-01", 10, "old"},
        {"new date replaces empty", "", "2006-03-01", 10, 0, false, "", "2006-03-01", 10, "old"},
        {"size 5000 replaces", "", "", 10, 5000, false, "", "", 5000, "old"},
        {"negative size leaves", "", "", 10, -4, false, "", "", 10, "old"},
        {"metas off keeps title", "", "", 0, 0, false, "new", "", 0, "old"},
        {"metas on copies title", "", "", 0, 0, true, "new", "", 0, "new"},
        {"metas on copies empty title", "", "", 0, 0, true, "", "", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cvSiteMap map;
        auto listed = MakeItem("http://a/", c.listedDate, c.listedSize, "old");
        listed->SetPriority(7);
        listed->SetDetails("notes");
        map.Add(listed);
        auto cand = MakeItem("http://a/", c.candDate, c.candSize, c.candTitle);
        EXPECT_TRUE(map.CheckDuplicate(*cand, false, c.updateMetas));
        EXPECT_EQ(listed->LastMod(), c.wantDate);
        EXPECT_EQ(listed->PageSize(), c.wantSize);
        EXPECT_EQ(listed->Title(), c.wantTitle);
        // Priority and Details are never changed by the merge.
        EXPECT_EQ(listed->Priority(), 7);
        EXPECT_EQ(listed->Details(), "notes");
        EXPECT_EQ(map.Count(), 1);
    }
}

// The index behind CheckDuplicate must follow every change of the list and of
// its items' URLs, or the answer would differ from a scan in list order.
TEST(SiteMapCheckDuplicate, IndexFollowsAddRemoveAndUrlChanges) {
    cvSiteMap map;
    auto a = MakeItem("http://x/a");
    auto b = MakeItem("http://x/b");
    auto a2 = MakeItem("http://X/A");
    map.Add(a);
    map.Add(b);
    map.Add(a2);
    EXPECT_TRUE(map.CheckDuplicate(*MakeItem("http://x/a"), false, false));
    // Without case, a at position 1 wins over a2 at position 3.
    EXPECT_EQ(map.FindURL("http://x/A", false), 1);

    map.Remove(1); // a2 is now the first case-insensitive match
    EXPECT_EQ(map.FindURL("http://x/a", false), 2);
    EXPECT_EQ(map.FindURL("http://x/a", true), 0);

    // The URL is set through the caller's own pointer, not through the map, and the map must still
    // see the change.
    b->SetURL("http://x/renamed"); // changed through another reference
    EXPECT_EQ(map.FindURL("http://x/b", true), 0);
    EXPECT_EQ(map.FindURL("http://x/renamed", true), 1);

    auto c = MakeItem("http://x/c");
    map.Add(c);
    EXPECT_EQ(map.FindURL("http://x/c", true), 3);
    map.Add(MakeItem("http://x/c")); // a later copy never wins over the first
    EXPECT_EQ(map.FindURL("http://x/c", true), 3);

    // RemoveAll also empties the index, so re-adding c places it at position 1.
    map.RemoveAll();
    EXPECT_EQ(map.FindURL("http://x/c", true), 0);
    map.Add(c);
    EXPECT_EQ(map.FindURL("http://x/c", true), 1);
}

TEST(SiteMapCheckDuplicate, NonAsciiUrlsCompareWithoutCase) {
    cvSiteMap map;
    map.Add(MakeItem("http://x/\xC3\x84pfel")); // "Äpfel"
    // Without case, the two UTF-8 spellings must match; with case, they must not.
    EXPECT_TRUE(map.CheckDuplicate(*MakeItem("http://x/\xC3\xA4pfel"), false, false));
    EXPECT_FALSE(map.CheckDuplicate(*MakeItem("http://x/\xC3\xA4pfel"), true, false));
    // Malformed UTF-8 is compared byte for byte and never breaks the index.
    map.Add(MakeItem("http://x/\xC3"));
    // A lone lead byte still matches the identical bytes.
    EXPECT_TRUE(map.CheckDuplicate(*MakeItem("http://x/\xC3"), false, false));
}
