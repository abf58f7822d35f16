/*
 * Checks the editor's highlight rules against a fixed table of site-map items. Fill adds each
 * kRows row to a site map in table order, so row i becomes item i + 1 and entry i of a
 * HighlightResult's marks. For each rule, the rule's letter from kRules is looked up in the row's
 * marks string to decide whether that row must be marked. Further tests pin the status text with
 * its count and percentage. They also show that highlighting changes neither items nor the
 * project's dirty flag, and follow a highlight through MatchesFirstOrder, SelectHighlighted and
 * RemoveSelected.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EditorTestUtil.h"
#include "collect/CollectionRun.h"
#include "editor/Highlight.h"
#include "editor/RemoveItems.h"

using namespace varnolt;
using namespace varnolt::test;

namespace {

// One row per item. `marks` names the rules that must mark it:
// E 404 errors, T missing title, K missing keywords, D missing description,
// G ignored by Google, H other host, N not indexed.
struct Row {
    const char* url;
    const char* title;
    const char* keywords;
    const char* description;
    // False is what rule N marks; every row with true escapes it.
    bool onGoogle;
    const char* marks;
};

const Row kRows[] = {
    {"http://www.example.com/", "Home", "k", "d", true, ""}, // defines the host
    {"http://www.example.com/a.html", "404 - File or directory not found.", "k", "d", true, ""},
    {"http://www.example.com/b.html", "Error 404", "k", "d", true, "E"},
    {"http://www.example.com/c.html", "HTTP 404 ERROR", "k", "d", true, "E"},
    {"http://www.example.com/d.html", "The page cannot be displayed", "k", "d", true, "E"},
    {"http://www.example.com/e.html", " 404 Error Not Found...", "k", "d", true, "E"},
    {"http://www.example.com/f.html", "Errors in 4040 parts", "k", "d", true, "E"},
    {"http://www.example.com/g.html", "Untitled Document", "k", "d", true, "T"},
    {"http://www.example.com/h.html", "   ", "k", "d", true, "T"},
    {"http://www.example.com/i.html", "", "k", "d", true, "T"},
    {"http://www.example.com/j.html", "My UNTITLED page", "k", "d", true, "T"},
    {"http://www.example.com/k.html", "Contents", "k", "d", true, ""},
    {"http://www.example.com/l.html", "\tTabbed", "", "d", true, "K"},
    {"http://www.example.com/m.html", "Spaces", "   ", " ", true, "KD"},
    {"http://www.example.com/n.html", "Tab", "\t", "", true, "D"},
    {"http://www.example.com/page.asp?ID=4", "Shop", "k", "d", true, "G"},
    {"http://www.example.com/page.asp?pid=4", "Shop", "k", "d", true, ""},
    {"http://www.example.com/list.php?x=1&Id=2", "Shop", "k", "d", true, "G"},
    {"http://www.example.com/id=3", "Shop", "k", "d", true, ""},
    {"http://example.com/o.html", "Other", "k", "d", true, "H"},
    {"HTTP://WWW.EXAMPLE.COM/p.html", "Capitals", "k", "d", true, "H"},
    {"https://www.example.com/q.html", "Secure", "k", "d", true, ""},
    {"http://www.example.com:8080/r.html", "Port", "k", "d", true, "H"},
    {"http://www.example.com", "No slash", "k", "d", true, ""},
    {"http://www.example.com/s.html", "Not indexed", "k", "d", false, "N"},
    {"/relative.html", "", "", "", false, "TKDHN"},
};

// Pairs each rule with the letter that stands for it in Row::marks.
struct RuleCase {
    HighlightRule rule;
    char letter;
};

const RuleCase kRules[] = {
    {HighlightRule::Errors404, 'E'},       {HighlightRule::MissingTitles, 'T'},
    {HighlightRule::MissingKeywords, 'K'}, {HighlightRule::MissingDescriptions, 'D'},
    {HighlightRule::GoogleIgnored, 'G'},   {HighlightRule::OtherHosts, 'H'},
    {HighlightRule::NotIndexed, 'N'},
};

// Items are added in kRows order, so site-map position p holds row p - 1; every comparison of
// marks with rows depends on this.
void Fill(cvSiteMap& siteMap) {
    for (const Row& row : kRows) {
        auto item = AddItem(siteMap, row.url, row.title);
        item->SetKeywords(row.keywords);
        item->SetDescription(row.description);
        item->SetOnGoogle(row.onGoogle);
    }
}

} // namespace

TEST(Highlight, EveryRuleMarksExactlyItsRows) {
    cvSiteMap siteMap;
    Fill(siteMap);
    for (const RuleCase& rule : kRules) {
        // Marks holds one entry per item, in site-map order, nonzero where the item is marked;
        // count must equal how many rows name this rule's letter.
        const HighlightResult result = Highlight(siteMap, rule.rule);
        ASSERT_EQ(result.marks.size(), std::size(kRows));
        std::int32_t expectedCount = 0;
        for (std::size_t i = 0; i < std::size(kRows); ++i) {
            const bool expected = std::string(kRows[i].marks).find(rule.letter) != std::string::npos;
            expectedCount += expected;
            // The message gives 1-based row numbers, matching site-map positions rather than array
            // indexes.
            EXPECT_EQ(result.marks[i] != 0, expected) << "rule " << rule.letter << ", row " << i + 1 << ": "
                                                      << kRows[i].url << " / \"" << kRows[i].title << "\"";
        }
        EXPECT_EQ(result.count, expectedCount) << rule.letter;
    }
}

TEST(Highlight, EditorTitleRuleIsNotTheCollectorsRule) {
    // The collectors' report lets a title that starts with "Untitled" pass;
    // the editor's highlight marks it. Both rules stay as they are.
    EXPECT_FALSE(IsTitleMissing("Untitled Document"));
    // The same title the collectors' check passes above must be marked here, giving a count of 1.
    cvSiteMap siteMap;
    AddItem(siteMap, "http://www.example.com/", "Untitled Document");
    EXPECT_EQ(Highlight(siteMap, HighlightRule::MissingTitles).count, 1);
}

// Forty items make every share a multiple of 2.5%: 3 of 40 is 7.5% and 39 of 40 is 97.5%.
TEST(Highlight, StatusTextsGiveCountShareAndRest) {
    cvSiteMap siteMap;
    for (int i = 0; i < 40; ++i)
        AddItem(siteMap, "http://www.example.com/" + std::to_string(i), i < 3 ? "Error 404" : "Fine");
    // Items is 1-based, so this flags the second item, leaving 39 unindexed; the next line gives
    // the first item keywords, leaving 39 without.
    siteMap.Items(2)->SetOnGoogle(true);
    siteMap.Items(1)->SetKeywords("some");

    const struct {
        HighlightRule rule;
        std::string text;
    } cases[] = {
        {HighlightRule::Errors404,
         "3 item(s) (7.5%) highlighted that may be HTTP 404 Errors.  37 items are not as of last site scan."},
        {HighlightRule::MissingTitles,
         "0 item(s) (0.0%) highlighted that do not have HTML <title> tags.  40 items had valid titles on "
         "last site scan."},
        {HighlightRule::MissingKeywords,
         "39 item(s) (97.5%) highlighted that do not have Meta Keywords.  1 items had meta keywords on last "
         "site scan."},
        {HighlightRule::MissingDescriptions,
         "40 item(s) (100.0%) highlighted that do not have Meta Descriptions.  0 items had valid "
         "descriptions on last site scan."},
        {HighlightRule::GoogleIgnored, "0 item(s) (0.0%) highlighted that may ignored by Google due to their URL."},
        {HighlightRule::OtherHosts,
         "0 item(s) (0.0%) highlighted that do not match domain name with your initial site definition.  "
         "A sitemap should only contain URLS for one subdomain."},
        {HighlightRule::NotIndexed,
         "39 item(s) (97.5%) highlighted that are unindexed on Google.  1 items are known to be indexed."},
    };
    for (const auto& c : cases) EXPECT_EQ(Highlight(siteMap, c.rule).statusText, c.text);

    // An empty site map still yields a full status text with 0.0% and the rest count 0, and its
    // marks vector is empty rather than absent.
    cvSiteMap empty;
    const HighlightResult none = Highlight(empty, HighlightRule::Errors404);
    EXPECT_EQ(none.count, 0);
    EXPECT_TRUE(none.marks.empty());
    EXPECT_EQ(none.statusText,
              "0 item(s) (0.0%) highlighted that may be HTTP 404 Errors.  0 items are not as of last site scan.");
}

// Every rule is run on a project first marked clean; none may set the dirty flag or alter any
// item's URL or title.
TEST(Highlight, ChangesNoItemAndNotTheProject) {
    DorvaneProject project;
    Fill(project.SiteMap());
    project.SetDirty(false);
    for (const RuleCase& rule : kRules) Highlight(project.SiteMap(), rule.rule);
    EXPECT_FALSE(project.Dirty());
    ASSERT_EQ(project.SiteMap().Count(), static_cast<std::int32_t>(std::size(kRows)));
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const auto item = project.SiteMap().Items(static_cast<std::int32_t>(i + 1));
        EXPECT_EQ(item->URL(), kRows[i].url);
        EXPECT_EQ(item->Title(), kRows[i].title);
    }
}

TEST(Highlight, MatchesFirstThenSelectHighlightedThenRemoveTakesExactlyTheMarkedItems) {
    DorvaneProject project;
    cvSiteMap& siteMap = project.SiteMap();
    // Items 2, 4 and 6 carry 404 titles, so those are the marked positions.
    const char* titles[] = {"Fine", "Error 404", "Fine", "The page cannot be found", "Fine", "404 error"};
    for (int i = 0; i < 6; ++i) AddItem(siteMap, "http://www.example.com/" + std::to_string(i + 1), titles[i]);

    const HighlightResult result = Highlight(siteMap, HighlightRule::Errors404);
    const std::vector<std::int32_t> order = MatchesFirstOrder(result.marks);
    // Marked positions come first, then the rest, each group in ascending order.
    EXPECT_EQ(order, (std::vector<std::int32_t>{2, 4, 6, 1, 3, 5}));

    // Rows shown in another order (say sorted by the user): the selection
    // follows the display order and holds exactly the marked rows.
    const std::vector<std::int32_t> shown = {6, 5, 4, 3, 2, 1};
    const std::vector<std::int32_t> selected = SelectHighlighted(shown, result);
    // Walking the shown order and keeping only marked positions gives 6, 4, 2.
    EXPECT_EQ(selected, (std::vector<std::int32_t>{6, 4, 2}));

    // After the three marked items are removed, items 1, 3 and 5 close up to positions 1 to 3, so
    // position 3 now holds the URL ending in 5.
    ASSERT_EQ(RemoveSelected(project, selected).removed, 3);
    ASSERT_EQ(siteMap.Count(), 3);
    for (std::int32_t p = 1; p <= 3; ++p) EXPECT_EQ(siteMap.Items(p)->Title(), "Fine");
    EXPECT_EQ(siteMap.Items(3)->URL(), "http://www.example.com/5");
}

// URLs b, A, c, a are added at positions 1 to 4.
TEST(Highlight, ClearHighlightsSortsByUrlAndShowsTheVersion) {
    cvSiteMap siteMap;
    AddItem(siteMap, "http://www.example.com/b");
    AddItem(siteMap, "http://www.example.com/A");
    AddItem(siteMap, "http://www.example.com/c");
    AddItem(siteMap, "http://www.example.com/a");
    // The order 2, 4, 1, 3 lists A, a, b, c: capital A sorts before lower-case a, as in a
    // byte-wise comparison.
    EXPECT_EQ(UrlAscendingOrder(siteMap), (std::vector<std::int32_t>{2, 4, 1, 3}));
    const std::string version = VersionStatusText();
    // rfind from position 0 tests only the prefix; the whole text must also hold exactly one dot.
    EXPECT_EQ(version.rfind("Sitemap Varnolt ", 0), 0u);
    EXPECT_EQ(std::count(version.begin(), version.end(), '.'), 1) << version;
}
