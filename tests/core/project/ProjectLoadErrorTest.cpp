/*
 * Tests how loading a project file fails and what it still accepts. ValidProjectText saves a
 * three-item project and returns its text. Each case changes that text with ReplaceOnce, writes it
 * to a temporary folder and loads it through LoadError. LoadError returns the ProjectFileError
 * text and checks that a failed load neither marks the project saved nor changes its file name.
 * The errors must name the file and the attribute, with the item number and line where there is
 * one. A failed load keeps what was read before the fault. A corpus of broken files, very large
 * input and accepted variants of well-formed XML are covered as well.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProjectTestUtil.h"
#include "TestPaths.h"
#include "model/DorvaneProject.h"
#include "project/ProjectFile.h"

using namespace varnolt;
using namespace varnolt::test;

namespace {

// The text of a saved project with three items (URLs /1, /2, /3).
std::string ValidProjectText(const TempDir& dir) {
    DorvaneProject p;
    // A start URL from the file lets a test see that settings read before a fault hold the file's
    // values.
    p.SetLiveStartURL("http://from-file/");
    for (int i = 1; i <= 3; ++i) {
        auto item = cvSiteMapItem::New();
        item->SetURL("http://example.com/" + std::to_string(i));
        item->SetPriority(5);
        p.SiteMap().Add(item);
    }
    const auto file = dir / "valid.vlt";
    // EXPECT rather than ASSERT, because a fatal assertion cannot return from a helper that has a
    // value.
    EXPECT_TRUE(SaveToXML(p, file.string()));
    return ReadFile(file);
}

// Loads file into a fresh project marked changed and returns the error text
// (empty when the load succeeded).
std::string LoadError(DorvaneProject& p, const std::filesystem::path& file) {
    // The project is marked changed and given a file name first, so a failed load can be seen to
    // leave both as they were.
    p.SetDirty(true);
    p.SetProjectFileName("/previous.vlt");
    try {
        // Failure counts only when an exception is thrown; a load that returns normally counts as
        // success.
        LoadFromXML(p, file.string());
    } catch (const ProjectFileError& e) {
        EXPECT_TRUE(p.Dirty()) << "a failed load must not mark the project saved";
        EXPECT_EQ(p.ProjectFileName(), "/previous.vlt");
        return e.what();
    }
    return "";
}

// One edit of the valid text: name labels the trace, the first occurrence of from is replaced by
// to, and expected must appear in the error.
struct BrokenValue {
    const char* name;
    const char* from;
    const char* to;
    const char* expected; // part of the error text
};

} // namespace

TEST(ProjectLoad, ValuesThatCannotBeConvertedFailNamingAttributeAndItem) {
    const BrokenValue cases[] = {
        {"missing Priority", " Priority=\"5\"", "", "item 1 (line 3): attribute \"Priority\" is missing"},
        {"Priority above 255", " Priority=\"5\"", " Priority=\"256\"",
         "\"Priority\" is not a whole number from 0 to 255 (\"256\")"},
        {"negative Priority", " Priority=\"5\"", " Priority=\"-1\"", "\"Priority\""},
        {"PageSize not a number", " PageSize=\"0\"", " PageSize=\"12k\"",
         "item 1 (line 3): attribute \"PageSize\" is not a 32-bit whole number"},
        {"PageSize beyond 32 bits", " PageSize=\"0\"", " PageSize=\"2147483648\"", "\"PageSize\""},
        {"PageSize empty", " PageSize=\"0\"", " PageSize=\"\"", "\"PageSize\""},
        {"OnGoogle missing", " OnGoogle=\"False\"", "", "\"OnGoogle\" is missing"},
        {"OnYahoo not boolean", " OnYahoo=\"False\"", " OnYahoo=\"yes\"", "\"OnYahoo\" is not True or False (\"yes\")"},
        {"empty LiveObeyRobots", "LiveObeyRobots=\"True\"", "LiveObeyRobots=\"\"",
         "attribute \"LiveObeyRobots\" is not True or False"},
        {"missing FTPPASV", " FTPPASV=\"False\"", "", "\"FTPPASV\""},
        {"date that is not a date", "LastGoogleIndex=\"00:00:00\"", "LastGoogleIndex=\"yesterday\"",
         "attribute \"LastGoogleIndex\" is not a date (\"yesterday\")"},
        {"empty date", "LastYahooIndex=\"00:00:00\"", "LastYahooIndex=\"\"", "\"LastYahooIndex\""},
    };
    TempDir dir;
    const std::string valid = ValidProjectText(dir);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir / "broken.vlt";
        WriteFile(file, ReplaceOnce(valid, c.from, c.to));
        DorvaneProject p;
        const std::string error = LoadError(p, file);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // Every error must also name the file that failed.
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    }
}

TEST(ProjectLoad, FailureKeepsWhatWasReadBefore) {
    TempDir dir;
    const std::string valid = ValidProjectText(dir);
    {
        // A bad setting: the site map is emptied, settings read before it hold
        // the file's values, settings after it keep theirs.
        WriteFile(dir / "f.vlt", ReplaceOnce(valid, "LiveObeyRobots=\"True\"", "LiveObeyRobots=\"\""));
        DorvaneProject p;
        // The project starts with one item, which the failed load empties.
        p.SiteMap().Add(cvSiteMapItem::New());
        p.SetLiveStartURL("http://before/");
        p.SetLocalFolder("/kept");
        EXPECT_FALSE(LoadError(p, dir / "f.vlt").empty());
        EXPECT_EQ(p.SiteMap().Count(), 0);
        // The start URL was read from the file before the load stopped at the bad LiveObeyRobots.
        EXPECT_EQ(p.LiveStartURL(), "http://from-file/");
        EXPECT_EQ(p.LocalFolder(), "/kept");
    }
    {
        // A bad third item: the first two stay in the site map.
        const auto third = valid.find("http://example.com/3");
        std::string text = valid;
        const auto prio = text.rfind(" Priority=\"5\"", third);
        // 13 is the length of " Priority=\"5\"" (1 space, 8 letters, '=' and 3 for the quoted
        // digit), and the replacement has the same length.
        text.replace(prio, 13, " Priority=\"x\"");
        WriteFile(dir / "g.vlt", text);
        DorvaneProject p;
        const std::string error = LoadError(p, dir / "g.vlt");
        EXPECT_NE(error.find("item 3 (line 5)"), std::string::npos) << error;
        // Items 1 and 2 were added before item 3 failed.
        ASSERT_EQ(p.SiteMap().Count(), 2);
        EXPECT_EQ(p.SiteMap().Items(2)->URL(), "http://example.com/2");
    }
}

TEST(ProjectLoad, MissingOrOddFilesFailClearly) {
    TempDir dir;
    {
        DorvaneProject p;
        p.SiteMap().Add(cvSiteMapItem::New());
        const std::string error = LoadError(p, dir / "does-not-exist.vlt");
        EXPECT_NE(error.find("does-not-exist.vlt"), std::string::npos) << error;
        // The reason is the system's message for a missing file.
        EXPECT_NE(error.find("No such file"), std::string::npos) << error;
        // The site map is emptied even though nothing could be read.
        EXPECT_EQ(p.SiteMap().Count(), 0);
        // As with an empty document: the leading texts read empty, the rest is kept.
        EXPECT_EQ(p.IgnoreURLs(), "");
        EXPECT_EQ(p.ValidExtensions(), "");
        EXPECT_EQ(p.LastReport(), "");
        EXPECT_EQ(p.HTMLPerPage(), "25");
    }
    {
        // A folder named like a project file must fail with an error that names it.
        std::filesystem::create_directory(dir / "folder.vlt");
        DorvaneProject p;
        const std::string error = LoadError(p, dir / "folder.vlt");
        EXPECT_NE(error.find("folder"), std::string::npos) << error;
    }
}

TEST(ProjectLoad, BrokenFilesFailWithAClearError) {
    // Each file in tests/data/project/broken/ and the text its error must hold.
    const std::vector<std::pair<std::string, std::string>> corpus = {
        {"binary-junk.vlt", "not a readable XML document"},
        {"empty.vlt", "the file is empty"},
        {"plain-text.vlt", "not a readable XML document"},
        {"truncated.vlt", "XML is broken"},
        {"truncated-in-root.vlt", "not a readable XML document"},
        {"unclosed-item.vlt", "XML is broken"},
        {"mismatched-end.vlt", "XML is broken"},
        {"duplicate-attribute.vlt", "XML is broken"},
        {"text-after-root.vlt", "XML is broken"},
        {"bad-char-reference.vlt", "XML is broken"},
        {"billion-laughs.vlt", "lol9"},
        {"billion-laughs-in-item.vlt", "lol9"},
        {"external-entity.vlt", "xxe"},
        {"external-dtd-entity.vlt", "xxe"},
        {"wrong-root.vlt", "root element is \"urlset\""},
        {"prefixed-root.vlt", "root element is \"v:SiteMapVarnoltProject\""},
    };
    // The corpus of broken files is kept under the test data folder.
    const auto folder = DataDir() / "project" / "broken";
    std::size_t filesOnDisk = 0;
    // The files on disk are counted so that a broken file added without an entry in corpus fails
    // the test.
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        (void)e;
        ++filesOnDisk;
    }
    EXPECT_EQ(filesOnDisk, corpus.size()) << "every broken file needs its expected error here";
    for (const auto& [name, expected] : corpus) {
        SCOPED_TRACE(name);
        // Stops at once if a listed file is missing, rather than reporting a misleading load
        // error.
        ASSERT_TRUE(std::filesystem::exists(folder / name));
        DorvaneProject p;
        const std::string error = LoadError(p, folder / name);
        EXPECT_NE(error.find(expected), std::string::npos) << error;
        EXPECT_NE(error.find(name), std::string::npos) << error;
        // Nothing of a declared entity may have been expanded into a value.
        for (std::int32_t i = 1; i <= p.SiteMap().Count(); ++i) EXPECT_LT(p.SiteMap().Items(i)->Title().size(), 100u);
        EXPECT_EQ(p.LiveStartURL().find("root:"), std::string::npos);
    }
}

// Very large input must still fail with a short error and at the right item.
TEST(ProjectLoad, HugeValuesAndItemCountsFailAtTheRightPlace) {
    TempDir dir;
    const std::string valid = ValidProjectText(dir);
    {
        // A megabyte of digits is no 32-bit number.
        WriteFile(dir / "h.vlt",
                  ReplaceOnce(valid, " PageSize=\"0\"", " PageSize=\"" + std::string(1 << 20, '9') + "\""));
        DorvaneProject p;
        const std::string error = LoadError(p, dir / "h.vlt");
        EXPECT_NE(error.find("\"PageSize\" is not a 32-bit whole number (\"9999"), std::string::npos);
        // The error quotes only the start of the value, so it stays under 400 characters.
        EXPECT_LT(error.size(), 400u) << "the value is quoted short";
    }
    {
        // Very many items with the last one broken.
        constexpr int kItems = 200000;
        // item is the first item's whole line, from its tab to and including its newline.
        const auto itemStart = valid.find("\t<SiteMapItem");
        const auto itemEnd = valid.find('\n', itemStart) + 1;
        const std::string item = valid.substr(itemStart, itemEnd - itemStart);
        std::string text = valid.substr(0, itemStart);
        text.reserve(text.size() + item.size() * kItems);
        // This writes 199,999 good copies, then one without OnYahoo, so the error names item
        // 200000 and 199,999 items stay loaded.
        for (int i = 1; i < kItems; ++i) text += item;
        text += ReplaceOnce(item, " OnYahoo=\"False\"", "");
        text += "</SiteMapVarnoltProject>\n";
        WriteFile(dir / "many.vlt", text);
        DorvaneProject p;
        const std::string error = LoadError(p, dir / "many.vlt");
        EXPECT_NE(error.find("item 200000 "), std::string::npos) << error;
        EXPECT_EQ(p.SiteMap().Count(), kItems - 1);
    }
}

// Each variant is well formed and of the project's shape, and must load with its three items and
// the file's settings.
TEST(ProjectLoad, AcceptsAnyWellFormedDocumentOfThisShape) {
    TempDir dir;
    const std::string valid = ValidProjectText(dir);
    struct Variant {
        const char* name;
        std::string text;
    };
    // rootEnd is where ">\n" closes the root's start tag, so attributes can be inserted just
    // before it.
    const auto rootEnd = valid.find(">\n", valid.find("<SiteMapVarnoltProject"));
    const std::vector<Variant> variants = {
        {"no FTPHost attribute", ReplaceOnce(valid, " FTPHost=\"\"", "")},
        {"older US dates",
         ReplaceOnce(ReplaceOnce(valid, "LastGoogleIndex=\"00:00:00\"", "LastGoogleIndex=\"3/1/2006 2:15:00 PM\""),
                     "LastYahooIndex=\"00:00:00\"", "LastYahooIndex=\"12:00:00 AM\"")},
        {"unknown attributes and elements, comments, CDATA",
         ReplaceOnce(valid.substr(0, rootEnd) +
                         " Extra=\"1\">\n<!-- c --><Other URL=\"x\"/>"
                         "<![CDATA[ <SiteMapItem/> ]]>text" +
                         valid.substr(rootEnd + 1),
                     "<SiteMapItem ", "<SiteMapItem Unknown=\"u\" ")},
        {"document type without entities, BOM, single quotes",
         "\xEF\xBB\xBF" + ReplaceOnce(ReplaceOnce(valid, "?>\n", "?>\n<!DOCTYPE SiteMapVarnoltProject>\n"),
                                      "FTPPort=\"21\"", "FTPPort='21'")},
        {"default namespace on the root",
         ReplaceOnce(valid, "<SiteMapVarnoltProject ", "<SiteMapVarnoltProject xmlns=\"urn:x\" ")},
        {"boolean in other letter case", ReplaceOnce(valid, "LiveObeyRobots=\"True\"", "LiveObeyRobots=\"TRUE\"")},
    };
    for (const auto& v : variants) {
        SCOPED_TRACE(v.name);
        WriteFile(dir / "v.vlt", v.text);
        DorvaneProject p;
        // FTPHost is set beforehand, and every variant has it empty or missing, so reading ""
        // shows the file's value, or a missing attribute, replaces it.
        p.SetFTPHost("not from the file");
        ASSERT_EQ(LoadError(p, dir / "v.vlt"), "");
        EXPECT_EQ(p.SiteMap().Count(), 3);
        EXPECT_EQ(p.FTPHost(), "");
        EXPECT_EQ(p.FTPPort(), "21");
        EXPECT_TRUE(p.LiveObeyRobots());
    }
    {
        // variants[1] holds the older US dates: "3/1/2006 2:15:00 PM" reads month first as 1 March
        // 2006 at 14:15, and "12:00:00 AM" with no date reads as zero.
        WriteFile(dir / "d.vlt", variants[1].text);
        DorvaneProject p;
        ASSERT_TRUE(LoadFromXML(p, (dir / "d.vlt").string()));
        EXPECT_EQ(p.LastGoogleIndex(), DateTime::FromCivil(2006, 3, 1, 14, 15, 0));
        EXPECT_TRUE(p.LastYahooIndex().IsZero());
    }
    {
        // Deeply nested foreign elements are ignored, items inside them too.
        constexpr int kDepth = 100000;
        std::string deep;
        for (int i = 0; i < kDepth; ++i) deep += "<a>";
        deep += "<SiteMapItem/>";
        for (int i = 0; i < kDepth; ++i) deep += "</a>";
        WriteFile(dir / "deep.vlt", ReplaceOnce(valid, "</SiteMapVarnoltProject>", deep + "</SiteMapVarnoltProject>"));
        DorvaneProject p;
        ASSERT_TRUE(LoadFromXML(p, (dir / "deep.vlt").string()));
        EXPECT_EQ(p.SiteMap().Count(), 3);
    }
    {
        // A Latin-1 file: its characters arrive as UTF-8.
        std::string latin = ReplaceOnce(valid, "encoding=\"UTF-8\"", "encoding=\"ISO-8859-1\"");
        // \xE9 is é in Latin-1; it must arrive as the UTF-8 bytes C3 A9.
        latin = ReplaceOnce(latin, "FTPFolder=\"\"", "FTPFolder=\"/caf\xE9\"");
        WriteFile(dir / "l.vlt", latin);
        DorvaneProject p;
        ASSERT_TRUE(LoadFromXML(p, (dir / "l.vlt").string()));
        EXPECT_EQ(p.FTPFolder(), "/caf\xC3\xA9");
    }
}

// The reason inside the error is a marked text with its values (down to what
// the attribute should hold), so a window words all of it in the user's
// language; the English stays the error's what().
TEST(ProjectLoad, AttributeErrorsAreMarkedTextsWithTheirValues) {
    const BrokenValue cases[] = {
        // expected: the reason, marked texts in «»
        {"item attribute", " OnYahoo=\"False\"", " OnYahoo=\"yes\"",
         "«item 1 (line 3): attribute \"OnYahoo\" is not «True or False» (\"yes\")»"},
        {"item attribute missing", " Priority=\"5\"", "", "«item 1 (line 3): attribute \"Priority\" is missing»"},
        {"setting", "LastGoogleIndex=\"00:00:00\"", "LastGoogleIndex=\"yesterday\"",
         "«attribute \"LastGoogleIndex\" is not a date (\"yesterday\")»"},
    };
    // This wording wraps every text whose context is ProjectFile in «» and leaves other texts as
    // they are, so the expected strings show which parts are separate texts.
    Wording marked;
    marked.pattern = [](const TextId& id, std::int64_t) {
        return std::string(id.context) == "ProjectFile" ? "«" + std::string(id.source) + "»" : std::string(id.source);
    };
    TempDir dir;
    const std::string valid = ValidProjectText(dir);
    const auto file = dir / "broken.vlt";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(file, ReplaceOnce(valid, c.from, c.to));
        DorvaneProject p;
        try {
            LoadFromXML(p, file.string());
            ADD_FAILURE() << "loaded";
        } catch (const ProjectFileError& e) {
            // The whole message is one marked text, and the reason inside it is another. The item
            // case nests a third one, «True or False».
            const std::string expected =
                "«Could not read project file \"" + file.string() + "\": " + std::string(c.expected) + "»";
            EXPECT_EQ(Word(e.Text(), marked), expected);
            // The English rendering of the same text must equal what().
            EXPECT_EQ(e.Text().English(), e.what());
        }
    }
}
