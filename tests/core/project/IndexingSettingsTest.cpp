// The canonical and site-sitemap settings and the crawl notes in the
// project file, and files written before them.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "TestPaths.h"
#include "model/DorvaneProject.h"
#include "project/ProjectFile.h"
#include "project/ProjectReader.h"

namespace varnolt {
namespace {

// Both settings start on, are saved off, load back off, and read as on again from a file that
// lacks them.
TEST(IndexingSettingsTest, SettingsAreSavedAndOnForFilesWrittenBeforeThem) {
    test::TempDir dir;
    DorvaneProject project;
    EXPECT_TRUE(project.RespectCanonical());
    EXPECT_TRUE(project.LiveReadSitemaps());
    project.SetRespectCanonical(false);
    project.SetLiveReadSitemaps(false);
    ASSERT_TRUE(SaveToXML(project, (dir / "new.vlt").string()));
    const std::string text = test::ReadFile(dir / "new.vlt");
    // Both attributes are written, next to each other, in this order.
    EXPECT_NE(text.find(" RespectCanonical=\"False\" LiveReadSitemaps=\"False\""), std::string::npos);

    DorvaneProject again;
    ASSERT_TRUE(LoadFromXML(again, (dir / "new.vlt").string()));
    EXPECT_FALSE(again.RespectCanonical());
    EXPECT_FALSE(again.LiveReadSitemaps());

    // Only the two False attributes are removed. again was just loaded with both off, so reading
    // them on afterwards shows a missing attribute turns the setting on.
    const std::string old = std::regex_replace(text, std::regex(" (RespectCanonical|LiveReadSitemaps)=\"False\""), "");
    ASSERT_EQ(old.find("RespectCanonical"), std::string::npos);
    test::WriteFile(dir / "old.vlt", old);
    ASSERT_TRUE(LoadFromXML(again, (dir / "old.vlt").string()));
    EXPECT_TRUE(again.RespectCanonical());
    EXPECT_TRUE(again.LiveReadSitemaps());
}

// Crawl notes are written after the items, keep their order and escaped text, and read back the
// same through the fast reader and through libxml2.
TEST(IndexingSettingsTest, CrawlNotesFollowTheItemsAndReadBackByBothParsers) {
    test::TempDir dir;
    DorvaneProject project;
    auto item = cvSiteMapItem::New();
    item->SetURL("http://e.com/");
    project.SiteMap().Add(item);
    // The redirect detail holds & and quotes, which must be escaped in the attribute and come back
    // exact.
    project.SetCrawlNotes({{"http://e.com/old", CrawlNoteKind::Redirect, "http://e.com/new?a=1&b=\"2\""},
                           {"http://e.com/gone", CrawlNoteKind::Failed, "HTTP 404 Not Found"},
                           {"http://e.com/c", CrawlNoteKind::Canonical, "http://e.com/"},
                           {"http://e.com/n", CrawlNoteKind::NoIndex, "header"},
                           {"http://e.com/x.zip", CrawlNoteKind::Excluded, "invalid extension"}});
    const std::string file = (dir / "notes.vlt").string();
    ASSERT_TRUE(SaveToXML(project, file));
    const std::string text = test::ReadFile(file);
    // The first note must be written after the item element.
    EXPECT_LT(text.find("<SiteMapItem"), text.find("<CrawlNote URL=\"http://e.com/old\" Kind=\"Redirect\""));

    // fast asks for the fast reader; ReadProjectFile reports which parser did the work, and for
    // this file it must be the one asked for.
    for (const bool fast : {true, false}) {
        SCOPED_TRACE(fast ? "fast" : "libxml2");
        DorvaneProject again;
        EXPECT_EQ(ReadProjectFile(again, file, fast), fast ? ProjectParser::Fast : ProjectParser::Full);
        EXPECT_EQ(again.SiteMap().Count(), 1);
        // Notes keep the order they were set in: 0 is the redirect, 3 the noindex note and 4 the
        // excluded one.
        ASSERT_EQ(again.CrawlNotes().size(), 5u);
        EXPECT_EQ(again.CrawlNotes()[0].detail, "http://e.com/new?a=1&b=\"2\"");
        EXPECT_EQ(again.CrawlNotes()[3].kind, CrawlNoteKind::NoIndex);
        EXPECT_EQ(again.CrawlNotes()[4].url, "http://e.com/x.zip");
    }

    // Notes of a kind a later version may add, or without a URL, are passed
    // over; a project without items keeps its notes too.
    std::string later = std::regex_replace(text, std::regex("<SiteMapItem[^>]*/>"), "");
    // An unknown kind on the canonical note and an empty URL on the noindex note drop those two,
    // so 3 of the 5 are left.
    later = std::regex_replace(later, std::regex("Kind=\"Canonical\""), "Kind=\"Future\"");
    later = std::regex_replace(later, std::regex("URL=\"http://e.com/n\""), "URL=\"\"");
    test::WriteFile(dir / "later.vlt", later);
    DorvaneProject read;
    ASSERT_TRUE(LoadFromXML(read, (dir / "later.vlt").string()));
    // The only item was cut from the text, so the site map is empty while the notes still load.
    EXPECT_EQ(read.SiteMap().Count(), 0);
    EXPECT_EQ(read.CrawlNotes().size(), 3u);
    // Saves a project with no notes at all.
    read.SetCrawlNotes({});
    ASSERT_TRUE(SaveToXML(read, (dir / "empty.vlt").string()));
    // Loading notes.vlt first fills read with five notes, so the empty file that follows must
    // clear them and not keep them.
    ASSERT_TRUE(LoadFromXML(read, (dir / "notes.vlt").string()));
    ASSERT_TRUE(LoadFromXML(read, (dir / "empty.vlt").string()));
    EXPECT_TRUE(read.CrawlNotes().empty());
}

} // namespace
} // namespace varnolt
