// Language alternates and images in the project file: children of the item
// element that older readers pass over, written only for items that have
// them, so a project without them is saved as before.

#include <gtest/gtest.h>

#include <string>

#include "ProjectTestUtil.h"
#include "TestPaths.h"
#include "model/DorvaneProject.h"
#include "project/ProjectFile.h"
#include "project/ProjectReader.h"

using namespace varnolt;
using namespace varnolt::test;

namespace {

// Builds an item with the given URL and a fixed title and last-modified date, so the items differ
// only in URL and extras.
SiteMapItemPtr Item(const std::string& url) {
    auto item = cvSiteMapItem::New();
    item->SetURL(url);
    item->SetTitle("T");
    item->SetLastMod("2024-05-01");
    return item;
}

} // namespace

TEST(ProjectExtras, ComeBackThroughBothReaders) {
    TempDir dir;
    DorvaneProject saved;
    // This item has both alternates and images, with &, quotes, < and > that must be escaped and
    // read back unchanged.
    auto cluster = Item("http://site.test/en/");
    cluster->SetAlternates({{"en", "http://site.test/en/"},
                            {"de", "http://site.test/de/?a=1&b=\"2\""},
                            {"x-default", "http://site.test/"}});
    cluster->SetImages({"http://cdn.test/a.png", "http://site.test/i/<b>.jpg"});
    auto imagesOnly = Item("http://site.test/gallery");
    imagesOnly->SetImages({"http://site.test/g/1.jpg"});
    auto alternatesOnly = Item("http://site.test/fr/");
    alternatesOnly->SetAlternates({{"fr", "http://site.test/fr/"}});
    saved.SiteMap().Add(cluster);
    // The plain item sits at position 2 and has no extras; each read checks it stays that way.
    saved.SiteMap().Add(Item("http://site.test/plain"));
    saved.SiteMap().Add(imagesOnly);
    saved.SiteMap().Add(alternatesOnly);
    // The extras settings are set too, so ExpectSameSettings covers them.
    saved.SetXMLIncludeImages("True");
    saved.SetIndexNowKey("0123456789abcdef0123456789abcdef");
    saved.SetIndexNowLastSubmission("2024-04-30");
    ASSERT_TRUE(SaveToXML(saved, (dir / "p.vlt").string()));

    // The same saved file is read through both readers.
    for (const bool fast : {true, false}) {
        SCOPED_TRACE(fast ? "fast reader" : "libxml2");
        DorvaneProject loaded;
        const ProjectParser parser = ReadProjectFile(loaded, (dir / "p.vlt").string(), fast);
        // The program's own files stay on the fast path.
        EXPECT_EQ(parser, fast ? ProjectParser::Fast : ProjectParser::Full);
        ExpectSameSettings(saved, loaded);
        ASSERT_EQ(loaded.SiteMap().Count(), 4);
        // Items is indexed from 1; positions 1 to 4 follow the order of Add.
        for (std::int32_t i = 1; i <= 4; ++i) ExpectSameItem(*saved.SiteMap().Items(i), *loaded.SiteMap().Items(i));
        EXPECT_FALSE(loaded.SiteMap().Items(2)->HasExtras());
    }
}

// A project with no extras, or with extras set and then cleared, is saved without any of their
// elements or settings.
TEST(ProjectExtras, AProjectWithoutThemIsWrittenAsBefore) {
    TempDir dir;
    DorvaneProject p;
    p.SiteMap().Add(Item("http://site.test/a"));
    p.SiteMap().Add(Item("http://site.test/b"));
    // Setting and clearing leaves nothing behind.
    p.SiteMap().Items(2)->SetImages({"http://site.test/x.png"});
    // Clearing the images must leave the item with no extras, so it is still written as an empty
    // element.
    p.SiteMap().Items(2)->SetImages({});
    ASSERT_TRUE(SaveToXML(p, (dir / "p.vlt").string()));
    const std::string text = ReadFile(dir / "p.vlt");
    for (const char* absent :
         {"<Alternate", "<Image", "</SiteMapItem>", "XMLIncludeAlternates", "XMLIncludeImages", "IndexNow"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;
    // Each item is one empty element on its own line, the project's end right after.
    EXPECT_NE(text.find("URL=\"http://site.test/a\"/>\n\t<SiteMapItem "), std::string::npos);
    // The last item is followed directly by the closing tag of the root.
    EXPECT_NE(text.find("URL=\"http://site.test/b\"/>\n</SiteMapVarnoltProject>\n"), std::string::npos);
}

// A hand-written file shows which children a reader takes and which it passes over.
TEST(ProjectExtras, WrittenAsChildrenThatOtherElementsDoNotTake) {
    TempDir dir;
    const std::string text = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") +
                             "<SiteMapVarnoltProject LastYahooIndex=\"00:00:00\" LastGoogleIndex=\"00:00:00\" "
                             "XMLIncludeModified=\"False\" XMLIncludeChangeFreq=\"False\" "
                             "XMLIncludePriorities=\"False\" LiveObeyRobots=\"True\" LiveCaseSensitive=\"False\" "
                             "LiveIgnoreDynamic=\"False\" FTPPASV=\"False\" FTPSetLastMod=\"True\" "
                             "FTPVerifyOnline=\"True\" LocalSetLastMod=\"True\" LocalVerifyOnline=\"False\">\n"
                             // Children of something that is no item belong to nobody.
                             "\t<Other><Image Loc=\"http://site.test/stray.png\"/></Other>\n"
                             "\t<SiteMapItem OnGoogle=\"False\" OnYahoo=\"False\" PageSize=\"0\" Priority=\"5\" "
                             "URL=\"http://site.test/a\">\n"
                             "\t\t<Alternate HrefLang=\"de\" Href=\"http://site.test/de/\"/>\n"
                             // Unknown children and incomplete entries are passed over.
                             "\t\t<Caption Text=\"x\"/>\n\t\t<Alternate Href=\"http://site.test/none/\"/>\n"
                             "\t\t<Image/>\n\t\t<Image Loc=\"http://site.test/a.png\"/>\n"
                             "\t</SiteMapItem>\n"
                             "\t<SiteMapItem OnGoogle=\"False\" OnYahoo=\"False\" PageSize=\"0\" Priority=\"5\" "
                             "URL=\"http://site.test/b\"/>\n"
                             "</SiteMapVarnoltProject>\n";
    WriteFile(dir / "p.vlt", text);
    for (const bool fast : {true, false}) {
        SCOPED_TRACE(fast ? "fast reader" : "libxml2");
        DorvaneProject p;
        // Only the loaded content is checked here, not which parser did the work.
        ReadProjectFile(p, (dir / "p.vlt").string(), fast);
        ASSERT_EQ(p.SiteMap().Count(), 2);
        const cvSiteMapItem& a = *p.SiteMap().Items(1);
        ASSERT_EQ(a.Alternates().size(), 1u);
        // The alternate without HrefLang is dropped, so only the German one is left.
        EXPECT_EQ(a.Alternates()[0], (LanguageAlternate{"de", "http://site.test/de/"}));
        // The Image without Loc is dropped, and the stray image under Other is not attached to any
        // item.
        EXPECT_EQ(a.Images(), std::vector<std::string>{"http://site.test/a.png"});
        EXPECT_FALSE(p.SiteMap().Items(2)->HasExtras());
        // Settings missing from an older file read as their defaults.
        EXPECT_EQ(p.XMLIncludeAlternates(), "");
        EXPECT_EQ(p.IndexNowKey(), "");
    }
}

// With a matching URL, CheckDuplicate leaves the listed item's extras alone when its third
// argument is false. When it is true, it replaces them with the candidate's, which also empties
// images the candidate does not have.
TEST(ProjectExtras, CheckDuplicateRenewsThemWithTheTags) {
    cvSiteMap map;
    auto listed = Item("http://site.test/a");
    listed->SetImages({"http://site.test/old.png"});
    map.Add(listed);
    cvSiteMapItem candidate;
    candidate.SetURL("http://site.test/a");
    candidate.SetAlternates({{"de", "http://site.test/de/a"}});
    ASSERT_TRUE(map.CheckDuplicate(candidate, true, false));
    EXPECT_EQ(listed->Images(), std::vector<std::string>{"http://site.test/old.png"});
    EXPECT_TRUE(listed->Alternates().empty());
    ASSERT_TRUE(map.CheckDuplicate(candidate, true, true));
    EXPECT_TRUE(listed->Images().empty());
    EXPECT_EQ(listed->Alternates(), candidate.Alternates());
    // A copy of an item is a copy of its extras too.
    cvSiteMapItem copy = *listed;
    listed->SetAlternates({});
    EXPECT_EQ(copy.Alternates(), candidate.Alternates());
}
