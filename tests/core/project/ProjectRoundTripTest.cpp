/*
 * Tests SaveToXML and LoadFromXML together: projects given every setting and items with awkward
 * texts are saved, loaded into another DorvaneProject and compared field by field through
 * ExpectSameSettings and ExpectSameItem. Other tests read the written text directly to check
 * attribute names, value forms and order. Further tests cover how the file name and the dirty flag
 * are used, saving through a symlink, and the mending of characters XML cannot carry. MakeItem and
 * SetEverySetting give fields distinct non-default values, so a swap between two fields cannot go
 * unnoticed.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "ProjectTestUtil.h"
#include "TestPaths.h"
#include "model/DorvaneProject.h"
#include "project/ProjectFile.h"
#include "text/UrlText.h"

using namespace varnolt;
using namespace varnolt::test;

namespace {

// Gives every item field a non-default value. `text` goes into Title, Keywords, Description,
// Details and the LinkFoundOn query, each with its own prefix, so one hostile string is exercised
// in several attributes at once.
SiteMapItemPtr MakeItem(const std::string& url, const std::string& text) {
    auto item = cvSiteMapItem::New();
    item->SetURL(url);
    item->SetLastMod("2006-03-01");
    item->SetChangeFreq("Weekly");
    item->SetTitle("Title " + text);
    item->SetKeywords("kw " + text);
    item->SetDescription("desc " + text);
    item->SetPageSize(5000);
    item->SetStatus("OK!");
    item->SetDetails(text);
    item->SetLinkFoundOn("http://example.com/from?" + text);
    item->SetOnYahoo(true);
    item->SetOnGoogle(false);
    item->SetPriority(5);
    return item;
}

// Gives every setting a value of its own, unlike its default and unlike
// every other setting, so that a mix-up of two settings shows.
void SetEverySetting(DorvaneProject& p) {
    // CR LF separators must survive as line breaks, not be normalised to spaces.
    p.SetIgnoreURLs("*a*\r\n*b*\r\n");
    p.SetValidExtensions("html; xyz");
    // Markup, an ampersand, CR LF and a tab, all of which the writer must escape.
    p.SetLastReport("Report line 1\r\n\tindented & <b>bold</b>\r\n");
    // One timestamp has a time of day and the other only a date, so both written forms are
    // covered.
    p.SetLastGoogleIndex(DateTime::FromCivil(2006, 3, 1, 14, 15, 0));
    p.SetLastYahooIndex(DateTime::FromCivil(2007, 12, 31));
    p.SetXMLSiteMapName("/out/sitemap.xml");
    p.SetTextSiteMapName("/out/urllist.txt");
    p.SetHTMLSiteMapName("/out/map.html");
    p.SetHTMLPerPage("75");
    p.SetHTMLOutputOrder("By Priority");
    p.SetHTMLInputTemplate("/tpl/t.html");
    p.SetHTMLDefaultExtension("shtml");
    p.SetHTMLColor1("#000001");
    p.SetHTMLColor2("#000002");
    p.SetHTMLColor3("#000003");
    p.SetHTMLColor4("#000004");
    p.SetHTMLColor5("#000005");
    p.SetHTMLColor6("#000006");
    p.SetXMLIncludeModified(true);
    p.SetXMLIncludeChangeFreq(false);
    p.SetXMLIncludePriorities(true);
    p.SetXMLNamespace("http://www.google.com/schemas/sitemap/0.84");
    p.SetLiveStartURL("http://live.example/");
    p.SetLiveUpdateFreq("Daily");
    p.SetLiveMaxURLLength("500");
    p.SetLiveObeyRobots(false);
    p.SetLiveCaseSensitive(true);
    p.SetLiveIgnoreDynamic(true);
    p.SetFTPHost("ftp.example");
    p.SetFTPPort("2121");
    p.SetFTPPASV(true);
    p.SetFTPUser("user \"q\"");
    // Quotes, `&`, `<` and `>` in values that must be escaped inside an attribute.
    p.SetFTPPassword("p&ss<word>'");
    p.SetFTPFolder("/www");
    p.SetFTPURLPrefix("http://ftp.example/");
    p.SetFTPUpdateFreq("Monthly");
    p.SetFTPMaxURLLength("200");
    p.SetFTPSetLastMod(false);
    p.SetFTPVerifyOnline(false);
    p.SetLocalFolder("C:\\Site\\Ünïcode");
    p.SetLocalURLPrefix("http://local.example/");
    p.SetLocalUpdateFreq("Yearly");
    p.SetLocalMaxURLLength("50");
    p.SetLocalSetLastMod(false);
    p.SetLocalVerifyOnline(true);
    p.SetImportSource("/var/log/nginx/access.log.1.gz");
    p.SetImportSourceFormat("log");
    p.SetImportURLPrefix("https://import.example/");
    p.SetImportUpdateFreq("Hourly");
    p.SetImportMaxURLLength("500");
    p.SetImportIgnoreDynamic(true);
    p.SetImportVerifyOnline(true);
}

} // namespace

// The target already holds every setting and a stale item, so the load must replace the project's
// contents rather than merge into them.
TEST(ProjectFile, NewProjectComesBackWithEveryDefault) {
    TempDir dir;
    DorvaneProject saved;
    ASSERT_TRUE(SaveToXML(saved, (dir / "new.vlt").string()));

    DorvaneProject loaded;
    SetEverySetting(loaded); // the load must overwrite every one of these
    loaded.SiteMap().Add(MakeItem("http://stale/", "x"));
    EXPECT_TRUE(LoadFromXML(loaded, (dir / "new.vlt").string()));
    ExpectSameSettings(saved, loaded);
    // A default timestamp is zero, which is written as "00:00:00" (see the next test).
    EXPECT_TRUE(loaded.LastGoogleIndex().IsZero());
    EXPECT_TRUE(loaded.LastYahooIndex().IsZero());
    EXPECT_EQ(loaded.SiteMap().Count(), 0);
    // A successful load leaves the project unchanged and remembers the file it came from.
    EXPECT_FALSE(loaded.Dirty());
    EXPECT_EQ(loaded.ProjectFileName(), (dir / "new.vlt").string());
}

TEST(ProjectFile, EverySettingAndItemComesBackUnchanged) {
    TempDir dir;
    DorvaneProject saved;
    SetEverySetting(saved);
    // Empty text, entities and markup, "]]>", tabs, CR LF, a lone CR and a lone LF, edge spaces,
    // multibyte UTF-8, and text that looks like a character reference. That last one must come
    // back literally, not as a CR.
    const std::vector<std::string> hostile = {
        "",
        "a & b &amp; c",
        "<tag attr=\"v\">x</tag> ]]> 'single'",
        "tab\there\ttwice",
        "line1\r\nline2\r\n",
        "lone\rcr and lone\nlf",
        "  leading and trailing spaces  ",
        "Grüße, 日本語, emoji \xF0\x9F\x98\x80",
        "&#13; written as text",
    };
    for (std::size_t i = 0; i < hostile.size(); ++i)
        saved.SiteMap().Add(MakeItem("http://example.com/" + std::to_string(i), hostile[i]));
    // Duplicates are kept, the same object twice included.
    saved.SiteMap().Add(MakeItem("http://example.com/0", "again"));
    // The very object already at index 1, added a second time.
    saved.SiteMap().Add(saved.SiteMap().Items(1));
    auto edge = cvSiteMapItem::New(); // a new item: all empty, zero, false
    saved.SiteMap().Add(edge);
    auto extremes = MakeItem("http://example.com/x", "x");
    // INT32_MIN written as an expression, because the literal 2147483648 does not fit an int;
    // negating it would give a wider type.
    extremes->SetPageSize(-2147483647 - 1);
    // Priority 255 and OnGoogle/OnYahoo flipped relative to MakeItem.
    extremes->SetPriority(255);
    extremes->SetOnGoogle(true);
    extremes->SetOnYahoo(false);
    saved.SiteMap().Add(extremes);
    auto big = MakeItem("http://example.com/big", "big");
    big->SetPageSize(2147483647);
    saved.SiteMap().Add(big);
    // Each hostile string in every text field at once, including URL and LastMod.
    for (const auto& h : hostile) {
        auto all = cvSiteMapItem::New();
        all->SetURL(h);
        all->SetLastMod(h);
        all->SetChangeFreq(h);
        all->SetTitle(h);
        all->SetKeywords(h);
        all->SetDescription(h);
        all->SetStatus(h);
        all->SetDetails(h);
        all->SetLinkFoundOn(h);
        saved.SiteMap().Add(all);
    }
    // Marked changed before saving, so the check below proves that a successful save clears the
    // flag.
    saved.SetDirty(true);
    ASSERT_TRUE(SaveToXML(saved, (dir / "p.vlt").string()));
    EXPECT_FALSE(saved.Dirty());

    DorvaneProject loaded;
    ASSERT_TRUE(LoadFromXML(loaded, (dir / "p.vlt").string()));
    ExpectSameSettings(saved, loaded);
    ASSERT_EQ(loaded.SiteMap().Count(), saved.SiteMap().Count());
    for (std::int32_t i = 1; i <= saved.SiteMap().Count(); ++i) {
        SCOPED_TRACE("item " + std::to_string(i));
        // Every text comes back as written, but for a URL's line breaks,
        // tabs and spaces: a URL is read as one token, percent-encoded.
        cvSiteMapItem expected = *saved.SiteMap().Items(i);
        // The expected URL gets the same percent-encoding the reader applies, so only that
        // difference is allowed.
        expected.SetURL(EncodeUrlControls(expected.URL()));
        ExpectSameItem(expected, *loaded.SiteMap().Items(i));
    }
    // Saving what was loaded writes the very same file as the saved project
    // with its URLs as they were read.
    for (const auto& item : saved.SiteMap().All()) item->SetURL(EncodeUrlControls(item->URL()));
    ASSERT_TRUE(SaveToXML(saved, (dir / "encoded.vlt").string()));
    ASSERT_TRUE(SaveToXML(loaded, (dir / "again.vlt").string()));
    // Byte-for-byte equality shows that the written file depends only on the values held, not on
    // how they were obtained.
    EXPECT_TRUE(ReadFile(dir / "again.vlt") == ReadFile(dir / "encoded.vlt"));
}

TEST(ProjectFile, DocumentUsesTheFileNamesAndTextForms) {
    TempDir dir;
    DorvaneProject p;
    p.SetLastGoogleIndex(DateTime::FromCivil(2006, 3, 1, 14, 15, 0));
    auto item = MakeItem("http://example.com/", "a\r\nb\tc");
    p.SiteMap().Add(item);
    ASSERT_TRUE(SaveToXML(p, (dir / "p.vlt").string()));
    const std::string text = ReadFile(dir / "p.vlt");

    EXPECT_NE(text.find("<SiteMapVarnoltProject "), std::string::npos);
    // The default IgnoreURLS holds a CR LF, written as character references. The attribute name
    // ends in a capital S, unlike the setter.
    EXPECT_NE(text.find(" IgnoreURLS=\"*.php*sid=*&#13;&#10;*posting.php?mode=*\""), std::string::npos);
    // A zero timestamp is written as the time alone, while a set one is written as "YYYY-MM-DD
    // HH:MM:SS".
    EXPECT_NE(text.find(" LastYahooIndex=\"00:00:00\""), std::string::npos);
    EXPECT_NE(text.find(" LastGoogleIndex=\"2006-03-01 14:15:00\""), std::string::npos);
    // Booleans are written as "True" and "False".
    EXPECT_NE(text.find(" LiveObeyRobots=\"True\""), std::string::npos);
    EXPECT_NE(text.find(" FTPPASV=\"False\""), std::string::npos);
    // CR, LF and tab become character references. Literal ones would be normalised to spaces by
    // any XML reader of an attribute value.
    EXPECT_NE(text.find(" Details=\"a&#13;&#10;b&#9;c\""), std::string::npos);
    // Written only when set.
    EXPECT_EQ(text.find("XMLNamespace"), std::string::npos);

    // The settings, then each item's attributes, in their fixed order.
    const std::vector<std::string> rootOrder = {"IgnoreURLS",
                                                "ValidExtensions",
                                                "LastReport",
                                                "LastYahooIndex",
                                                "LastGoogleIndex",
                                                "XMLSiteMapName",
                                                "XMLIncludeModified",
                                                "XMLIncludeChangeFreq",
                                                "XMLIncludePriorities",
                                                "TextSiteMapName",
                                                "HTMLSiteMapName",
                                                "HTMLPerPage",
                                                "HTMLOutputOrder",
                                                "HTMLInputTemplate",
                                                "HTMLDefaultExtension",
                                                "HTMLColor1",
                                                "HTMLColor2",
                                                "HTMLColor3",
                                                "HTMLColor4",
                                                "HTMLColor5",
                                                "HTMLColor6",
                                                "LiveStartURL",
                                                "LiveUpdateFreq",
                                                "LiveMaxURLLength",
                                                "LiveObeyRobots",
                                                "LiveCaseSensitive",
                                                "LiveIgnoreDynamic",
                                                "FTPHost",
                                                "FTPPort",
                                                "FTPUser",
                                                "FTPPASV",
                                                "FTPPassword",
                                                "FTPFolder",
                                                "FTPURLPrefix",
                                                "FTPUpdateFreq",
                                                "FTPMaxURLLength",
                                                "FTPSetLastMod",
                                                "FTPVerifyOnline",
                                                "LocalFolder",
                                                "LocalURLPrefix",
                                                "LocalUpdateFreq",
                                                "LocalMaxURLLength",
                                                "LocalSetLastMod",
                                                "LocalVerifyOnline",
                                                "LiveMaxPages",
                                                "LiveMaxDepth",
                                                "LiveMaxQueryVariants",
                                                "LocalFollowLinks",
                                                "GoogleMaxResults",
                                                "GooglePagePause",
                                                "RespectCanonical",
                                                "LiveReadSitemaps",
                                                "LiveRenderJavaScript",
                                                "LiveRenderPages",
                                                "LiveRenderQuietMs",
                                                "LiveRenderTimeout",
                                                "ImportSource",
                                                "ImportSourceFormat",
                                                "ImportURLPrefix",
                                                "ImportUpdateFreq",
                                                "ImportMaxURLLength",
                                                "ImportIgnoreDynamic",
                                                "ImportVerifyOnline"};
    // Item attributes are written in alphabetical order.
    const std::vector<std::string> itemOrder = {"ChangeFreq",  "Description", "Details", "Keywords", "LastMod",
                                                "LinkFoundOn", "OnGoogle",    "OnYahoo", "PageSize", "Priority",
                                                "Status",      "Title",       "URL"};
    // Collects only names followed by `="`, in the order they appear in the slice.
    auto namesIn = [](const std::string& element) {
        std::vector<std::string> names;
        static const std::regex attr(" ([A-Za-z0-9]+)=\"");
        for (std::sregex_iterator it(element.begin(), element.end(), attr), end; it != end; ++it)
            names.push_back((*it)[1]);
        return names;
    };
    const auto rootStart = text.find("<SiteMapVarnoltProject");
    // The start tag's slice ends at the first `>` after its name.
    const auto rootEnd = text.find('>', rootStart);
    EXPECT_EQ(namesIn(text.substr(rootStart, rootEnd - rootStart)), rootOrder);
    // Items are written as self-closing tags, so the slice runs to "/>". This project holds a
    // single item.
    const auto itemStart = text.find("<SiteMapItem");
    const auto itemEnd = text.find("/>", itemStart);
    EXPECT_EQ(namesIn(text.substr(itemStart, itemEnd - itemStart)), itemOrder);
    // MakeItem's values: OnGoogle false, OnYahoo true, PageSize 5000, Priority 5.
    EXPECT_NE(text.find(" OnGoogle=\"False\" OnYahoo=\"True\" PageSize=\"5000\" Priority=\"5\""), std::string::npos);
}

TEST(ProjectFile, SaveUsesAndSetsProjectFileName) {
    TempDir dir;
    DorvaneProject p;
    // No name given and none known: nothing is written, the project stays changed.
    p.SetDirty(true);
    // With no name given and no ProjectFileName yet, the save throws instead of returning false.
    EXPECT_THROW(SaveToXML(p, ""), ProjectFileError);
    EXPECT_TRUE(p.Dirty());

    const std::string first = (dir / "first.vlt").string();
    ASSERT_TRUE(SaveToXML(p, first));
    EXPECT_EQ(p.ProjectFileName(), first);
    EXPECT_FALSE(p.Dirty());

    // An empty name writes to ProjectFileName again.
    p.SetFTPHost("changed.example");
    // The empty name falls back to ProjectFileName, which the previous save set to `first`.
    ASSERT_TRUE(SaveToXML(p, ""));
    EXPECT_NE(ReadFile(first).find("FTPHost=\"changed.example\""), std::string::npos);

    const std::string second = (dir / "second.vlt").string();
    ASSERT_TRUE(SaveToXML(p, second));
    EXPECT_EQ(p.ProjectFileName(), second);

    // Only the project file is left in the folder: no temporary files.
    std::vector<std::string> names;
    // Directory iteration order is unspecified, so the names are sorted before comparing.
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"first.vlt", "second.vlt"}));
}

TEST(ProjectFile, SaveThroughSymlinkReplacesTheTarget) {
    TempDir dir;
    DorvaneProject p;
    ASSERT_TRUE(SaveToXML(p, (dir / "real.vlt").string()));
    std::filesystem::create_symlink(dir / "real.vlt", dir / "link.vlt");
    p.SetFTPHost("via.link");
    ASSERT_TRUE(SaveToXML(p, (dir / "link.vlt").string()));
    // The link stays a link and the new content lands in its target, instead of a regular file
    // replacing the link.
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.vlt"));
    EXPECT_NE(ReadFile(dir / "real.vlt").find("via.link"), std::string::npos);
}

TEST(ProjectFile, TextsXmlCannotCarryAreMendedSoTheFileStillLoads) {
    TempDir dir;
    DorvaneProject p;
    auto item = cvSiteMapItem::New();
    item->SetURL("http://example.com/");
    // A control character and a NUL are left out; a stray Latin-1 byte and a
    // cut UTF-8 sequence become the Latin-1 characters of their bytes.
    item->SetTitle(std::string("a\x01"
                               "b\x1f"
                               "c") +
                   std::string(1, '\0') + "d");
    item->SetDescription("caf\xE9");
    item->SetKeywords("cut \xE6\x97");
    p.SiteMap().Add(item);
    ASSERT_TRUE(SaveToXML(p, (dir / "p.vlt").string()));

    DorvaneProject loaded;
    ASSERT_TRUE(LoadFromXML(loaded, (dir / "p.vlt").string()));
    const auto back = loaded.SiteMap().Items(1);
    // \x01, \x1f and the NUL are dropped, leaving "abcd".
    EXPECT_EQ(back->Title(), "abcd");
    // Byte E9 becomes U+00E9, which is C3 A9 in UTF-8.
    EXPECT_EQ(back->Description(), "caf\xC3\xA9");
    // The cut sequence E6 97 becomes U+00E6 (C3 A6) and U+0097 (C2 97).
    EXPECT_EQ(back->Keywords(), "cut \xC3\xA6\xC2\x97");
}

TEST(ProjectFile, HugeTextsAndManyItemsLoad) {
    TempDir dir;
    DorvaneProject p;
    // A 20 MiB report followed by a CR LF, plus 50,000 items.
    p.SetLastReport(std::string(20 * 1024 * 1024, 'r') + "\r\nend");
    constexpr int kItems = 50000;
    for (int i = 0; i < kItems; ++i) p.SiteMap().Add(MakeItem("http://example.com/page" + std::to_string(i), "t"));
    ASSERT_TRUE(SaveToXML(p, (dir / "p.vlt").string()));

    DorvaneProject loaded;
    ASSERT_TRUE(LoadFromXML(loaded, (dir / "p.vlt").string()));
    EXPECT_EQ(loaded.LastReport(), p.LastReport());
    ASSERT_EQ(loaded.SiteMap().Count(), kItems);
    // Items is 1-based, so index kItems must hold page kItems - 1. This shows the order was kept
    // to the end.
    EXPECT_EQ(loaded.SiteMap().Items(kItems)->URL(), "http://example.com/page" + std::to_string(kItems - 1));
}
