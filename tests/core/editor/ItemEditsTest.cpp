/*
 * Tests edits to selected sitemap items: SetSelectedField, user notes through UserNotesQuestion
 * and ApplyUserNotes, RemoveSelected and RemoveAndIgnoreSelected with their questions, and
 * IgnoreEntryFor, whose entries are checked with WildcardMatch. Each test builds a fresh
 * DorvaneProject through Fill, so any Dirty flag it sees comes from the call under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorTestUtil.h"
#include "editor/ItemEdits.h"
#include "editor/RemoveItems.h"
#include "text/Wildcard.h"

using namespace varnolt;
using namespace varnolt::test;

namespace {

// A project of n items "http://www.example.com/1".."/n", not dirty.
void Fill(DorvaneProject& project, int n) {
    // Position p holds the URL ending in "/p" until items are removed, so the surviving URLs show
    // which positions went.
    for (int i = 1; i <= n; ++i) AddItem(project.SiteMap(), "http://www.example.com/" + std::to_string(i));
    // Clearing Dirty after the adds lets a set flag be traced to the edited call.
    project.SetDirty(false);
}

} // namespace

// Only exact field names "date", "changefreq" and "priority" are applied. Priority takes only a
// number from 0 to 255, so "256" and "high" change nothing. Writing "0" still counts 2 changes
// even though it equals the default, so the count is of items written, not of values that differ.
TEST(ItemEdits, SetSelectedFieldChangesOnlyTheGivenItems) {
    const struct {
        const char* field;
        const char* value;
        std::int32_t expectedChanged;
        const char* expectedDate;
        const char* expectedFreq;
        int expectedPriority;
    } cases[] = {
        {"date", "2006-03-05", 2, "2006-03-05", "", 0},
        {"changefreq", "Weekly", 2, "", "Weekly", 0},
        {"priority", "8", 2, "", "", 8},
        {"priority", "0", 2, "", "", 0},
        {"priority", "256", 0, "", "", 0}, // not a byte: nothing changes
        {"priority", "high", 0, "", "", 0},
        {"Priority", "5", 0, "", "", 0}, // field names are exact
        {"title", "New", 0, "", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + "=" + c.value);
        DorvaneProject project;
        Fill(project, 4);
        // Positions are 1-based; 0 and 9 are skipped without error, so only items 4 and 2 are
        // counted.
        const std::vector<std::int32_t> selected = {4, 2, 0, 9}; // 0 and 9 are outside the list
        EXPECT_EQ(SetSelectedField(project, selected, c.field, c.value), c.expectedChanged);
        // Dirty is set exactly when at least one item was written.
        EXPECT_EQ(project.Dirty(), c.expectedChanged > 0);
        // Unselected items 1 and 3 must keep their defaults: empty date and frequency, and
        // priority 0.
        for (std::int32_t p = 1; p <= 4; ++p) {
            const auto item = project.SiteMap().Items(p);
            const bool chosen = p == 2 || p == 4;
            EXPECT_EQ(item->LastMod(), chosen ? c.expectedDate : "") << p;
            EXPECT_EQ(item->ChangeFreq(), chosen ? c.expectedFreq : "") << p;
            EXPECT_EQ(item->Priority(), chosen ? c.expectedPriority : 0) << p;
        }
    }

    DorvaneProject project;
    Fill(project, 2);
    // An empty selection returns 0 and leaves Dirty false.
    EXPECT_EQ(SetSelectedField(project, {}, "changefreq", "Daily"), 0) << "no selection, no change";
    EXPECT_FALSE(project.Dirty());
}

// An empty note is refused and leaves the old note and Dirty as they were, and position 3 of a
// two-item list is refused. A multi-line note is stored verbatim, CR LF included, and only on its
// own item.
TEST(ItemEdits, UserNotesReplaceButNeverEmpty) {
    DorvaneProject project;
    Fill(project, 2);
    // item refers to the sitemap's own entry, so it sees the change ApplyUserNotes makes through
    // the project.
    auto item = project.SiteMap().Items(2);
    item->SetDetails("old note");

    const InputQuestionText question = UserNotesQuestion(*item);
    EXPECT_EQ(question.title, "Update User Notes");
    EXPECT_EQ(question.prompt, "Enter your user notes for this URL Item");
    EXPECT_EQ(question.defaultText, "old note");

    EXPECT_FALSE(ApplyUserNotes(project, 2, ""));
    EXPECT_EQ(item->Details(), "old note");
    EXPECT_FALSE(project.Dirty());
    EXPECT_FALSE(ApplyUserNotes(project, 3, "no such row"));

    EXPECT_TRUE(ApplyUserNotes(project, 2, "new\r\nnote"));
    EXPECT_EQ(item->Details(), "new\r\nnote");
    EXPECT_EQ(project.SiteMap().Items(1)->Details(), "");
    EXPECT_TRUE(project.Dirty());
}

TEST(RemoveItems, HighestPositionFirstRemovesExactlyTheSelection) {
    DorvaneProject project;
    Fill(project, 6);
    // Unsorted, with a repeat and an invalid position.
    const std::vector<std::int32_t> selected = {2, 5, 2, 6, 42};
    // With {2, 5, 2, 6, 42}, the 42 is ignored and the repeated 2 removes one item, so 3 of 6 go
    // and 1, 3 and 4 remain. Taking the highest position first matters: removing 2 first would
    // shift items 5 and 6 down to 4 and 5.
    const RemoveOutcome outcome = RemoveSelected(project, selected);
    EXPECT_FALSE(outcome.refused);
    EXPECT_EQ(outcome.removed, 3);
    EXPECT_TRUE(project.Dirty());
    ASSERT_EQ(project.SiteMap().Count(), 3);
    EXPECT_EQ(project.SiteMap().Items(1)->URL(), "http://www.example.com/1");
    EXPECT_EQ(project.SiteMap().Items(2)->URL(), "http://www.example.com/3");
    EXPECT_EQ(project.SiteMap().Items(3)->URL(), "http://www.example.com/4");
    // Compared with a new project's default ignore list, since a plain remove must leave it
    // unchanged.
    EXPECT_EQ(project.IgnoreURLs(), DorvaneProject().IgnoreURLs()) << "plain remove leaves the ignore list";

    const Question question = RemoveSelectedQuestion();
    EXPECT_EQ(question.title, "Remove Items?");
    EXPECT_EQ(question.text, "This will permenantly remove the selected items and all associated data, are "
                             "you sure you want to continue?");
}

// The empty sitemap is refused even though position 1 was given, and Dirty stays false.
TEST(RemoveItems, EmptySiteMapIsRefused) {
    DorvaneProject project;
    const RemoveOutcome outcome = RemoveAndIgnoreSelected(project, std::vector<std::int32_t>{1});
    ASSERT_TRUE(outcome.refused);
    EXPECT_EQ(outcome.refused->title, "No Sitemap Items!");
    EXPECT_FALSE(project.Dirty());
}

// An ignore list of only blanks is replaced, while any other list gets each removed URL appended
// on a new line after CR LF. The URLs come in removal order, 3 before 1.
TEST(RemoveItems, RemoveAndIgnoreAppendsEachUrlAsALine) {
    const struct {
        std::string before;
        std::string after;
    } cases[] = {
        {"   ", "http://www.example.com/3\r\nhttp://www.example.com/1"},
        {"", "http://www.example.com/3\r\nhttp://www.example.com/1"},
        {"*.pdf", "*.pdf\r\nhttp://www.example.com/3\r\nhttp://www.example.com/1"},
    };
    for (const auto& c : cases) {
        DorvaneProject project;
        Fill(project, 3);
        project.SetIgnoreURLs(c.before);
        const RemoveOutcome outcome = RemoveAndIgnoreSelected(project, std::vector<std::int32_t>{1, 3});
        EXPECT_EQ(outcome.removed, 2);
        EXPECT_EQ(project.IgnoreURLs(), c.after);
        ASSERT_EQ(project.SiteMap().Count(), 1);
        EXPECT_EQ(project.SiteMap().Items(1)->URL(), "http://www.example.com/2");
    }
    const Question question = RemoveAndIgnoreQuestion();
    EXPECT_EQ(question.title, "Remove and Ignore Items?");
}

// Each *, # and [ in a URL is wrapped in brackets so the pattern matches it literally, while ] is
// left alone. CR and LF are dropped, so "x\r\n*" gives "x[*]".
TEST(RemoveItems, IgnoreEntryMatchesExactlyItsUrl) {
    const struct {
        const char* url;
        const char* entry;
        const char* other; // a URL the entry must not match
    } cases[] = {
        {"http://www.example.com/page.php?id=3", "http://www.example.com/page.php?id=3",
         "http://www.example.com/page.php?id=33"},
        {"http://www.example.com/a.html#top", "http://www.example.com/a.html[#]top",
         "http://www.example.com/a.html#to"},
        {"http://www.example.com/*", "http://www.example.com/[*]", "http://www.example.com/other"},
        {"http://www.example.com/list[1].html", "http://www.example.com/list[[]1].html",
         "http://www.example.com/list1.html"},
        {"http://www.example.com/x\r\n*", "http://www.example.com/x[*]", "http://www.example.com/y"},
    };
    for (const auto& c : cases) {
        const std::string entry = IgnoreEntryFor(c.url);
        EXPECT_EQ(entry, c.entry);
        std::string url = c.url;
        // The URL loses CR and LF before matching, as its entry has.
        std::erase(url, '\r');
        std::erase(url, '\n');
        EXPECT_TRUE(WildcardMatch(url, entry)) << entry;
        // The other URL shows the entry is no prefix or loose pattern: the entry for id=3 must not
        // match id=33.
        EXPECT_FALSE(WildcardMatch(c.other, entry)) << entry;
    }
}
