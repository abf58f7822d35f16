/*
 * Checks that RefreshTagsFromPage reads a page's title, keywords, description and size into a
 * candidate item. It also copies those four values into the project's listed item for that URL.
 * The item's other fields, the other item and the item count stay as they were, and the project is
 * marked dirty.
 */
#include <gtest/gtest.h>

#include "EditorTestUtil.h"
#include "editor/RefreshTags.h"

using namespace varnolt;
using namespace varnolt::test;

TEST(RefreshTags, PageTagsAndSizeGoIntoTheListedItem) {
    DorvaneProject project;
    auto other = AddItem(project.SiteMap(), "http://www.example.com/", "Home");
    auto item = AddItem(project.SiteMap(), "http://www.example.com/About.html", "Old title");
    item->SetKeywords("old");
    item->SetDescription("old description");
    item->SetLastMod("2006-01-01");
    item->SetPriority(7);
    item->SetDetails("notes");
    // Clearing the dirty flag first lets the final Dirty check show that the refresh itself set
    // it.
    project.SetDirty(false);

    const std::string page = "<html><head><title>About Us</title>"
                             "<meta name=\"keywords\" content=\"team, café\">"
                             "</head><body>Hello</body></html>";
    // Letter case of the URL is ignored when the listed item is looked up.
    const cvSiteMapItem candidate = RefreshTagsFromPage(project, "http://www.example.com/about.html", page);

    EXPECT_EQ(candidate.Title(), "About Us");
    EXPECT_EQ(candidate.Keywords(), "team, café");
    EXPECT_EQ(candidate.Description(), "");
    // The page holds one é, which is two bytes in UTF-8, so its character count is one less than
    // page.size().
    EXPECT_EQ(candidate.PageSize(), static_cast<std::int32_t>(page.size()) - 1) << "characters, not bytes";

    EXPECT_EQ(item->Title(), "About Us");
    EXPECT_EQ(item->Keywords(), "team, café");
    EXPECT_EQ(item->Description(), "") << "an empty tag empties the listed one";
    EXPECT_EQ(item->PageSize(), candidate.PageSize());
    EXPECT_EQ(item->URL(), "http://www.example.com/About.html");
    EXPECT_EQ(item->LastMod(), "2006-01-01");
    EXPECT_EQ(item->Priority(), 7);
    EXPECT_EQ(item->Details(), "notes");
    EXPECT_EQ(other->Title(), "Home");
    EXPECT_TRUE(project.Dirty());
    EXPECT_EQ(project.SiteMap().Count(), 2) << "the candidate is never added";
}
