// The fast scanner and libxml2 must read every document the same way: the
// fast one takes the documents this program writes and must hand everything
// else (and every error) to libxml2.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ProjectTestUtil.h"
#include "TestPaths.h"
#include "model/DorvaneProject.h"
#include "project/ProjectFile.h"
#include "project/ProjectReader.h"

using namespace varnolt;
using namespace varnolt::test;

namespace {

// Result of one read: which parser the reader reports, or the text of the ProjectFileError it
// threw. On failure `parser` stays empty; on success `error` stays empty, so comparing two `error`
// fields checks that both reads succeeded, or that both failed with the same message.
struct Outcome {
    std::optional<ProjectParser> parser; // empty when the load failed
    std::string error;
};

// Catches only ProjectFileError, so any other exception escapes and fails the test. `allowFast` is
// passed straight to ReadProjectFile; the tests expect Full whenever it is false.
Outcome Read(DorvaneProject& p, const std::filesystem::path& file, bool allowFast) {
    Outcome o;
    try {
        o.parser = ReadProjectFile(p, file.string(), allowFast);
    } catch (const ProjectFileError& e) {
        o.error = e.what();
    }
    return o;
}

// What the read with the fast scanner allowed must report. Fast means the scanner read the
// document itself, Full means libxml2 read it, and Error means the load failed.
enum class Expect { Fast, Full, Error };

struct Doc {
    const char* name;
    std::string text;
    Expect expect;
};

} // namespace

// Every case is a variant of a document SaveToXML really wrote. It holds one item with a query URL
// and a title full of markup characters, quotes, CR LF, tab and non-ASCII text, plus one empty
// item.
TEST(ProjectParsers, ReadEveryDocumentAlike) {
    TempDir dir;
    std::string valid;
    {
        DorvaneProject p;
        auto item = cvSiteMapItem::New();
        item->SetURL("http://example.com/a?b=1&c=2");
        item->SetTitle("T <1> \"q\" 'a'\r\n\tÜ");
        p.SiteMap().Add(item);
        p.SiteMap().Add(cvSiteMapItem::New());
        ASSERT_TRUE(SaveToXML(p, (dir / "valid.vlt").string()));
        valid = ReadFile(dir / "valid.vlt");
    }
    // Must be exactly the writer's first line. "no declaration" drops `decl.size()` bytes, while
    // "other declaration" drops one byte fewer and so keeps the newline after it.
    const std::string decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const auto root = [&](const std::string& s) { return ReplaceOnce(valid, "<SiteMapVarnoltProject ", s); };
    // Only the empty item is written with Title="" URL="", so this edits that item. `t` brings its
    // own quotes, so a case can use single quotes or break the quoting.
    const auto title = [&](const std::string& t) {
        return ReplaceOnce(valid, " Title=\"\" URL=\"\"", " Title=" + t + " URL=\"\"");
    };
    const auto inRoot = [&](const std::string& s) {
        return ReplaceOnce(valid, "</SiteMapVarnoltProject>", s + "</SiteMapVarnoltProject>");
    };
    const Doc docs[] = {
        {"as written", valid, Expect::Fast},
        {"literal line ends and tabs", title("\"a\r\nb\rc\nd\te\""), Expect::Fast},
        {"character references", title("\"&#x41;&#65;&#x1F600;&apos;&#xD;&#xA;&#9;\""), Expect::Fast},
        {"single quotes", title("'say \"hi\" &amp; bye'"), Expect::Fast},
        {"space around =", ReplaceOnce(valid, " FTPPort=\"21\"", " FTPPort = \"21\""), Expect::Fast},
        {"comments", ReplaceOnce(inRoot("<!-- inside é -->"), decl, decl + "<!-- before -->") + "<!-- after -->\n",
         Expect::Fast},
        {"byte order mark", "\xEF\xBB\xBF" + valid, Expect::Fast},
        {"no declaration", valid.substr(decl.size()), Expect::Fast},
        {"non-ASCII text", title("\"Grüße 日本 \xF0\x9F\x98\x80\""), Expect::Fast},
        {"unknown attributes and nested elements",
         inRoot("<Other a='1'><SiteMapItem URL='deep'/><x.y-1 b=\"2\"></x.y-1></Other>"), Expect::Fast},
        {"open and close tags", ReplaceOnce(valid, " URL=\"\"/>", " URL=\"\"></SiteMapItem >"), Expect::Fast},
        {"greater-than and ]]> in a value", title("\"a > b ]]> c\""), Expect::Fast},
        {"other declaration", "<?xml version='1.0'?>" + valid.substr(decl.size() - 1), Expect::Full},
        {"text in the root", inRoot("some text &amp; more"), Expect::Full},
        {"CDATA", inRoot("<![CDATA[<SiteMapItem/>]]>"), Expect::Full},
        {"processing instruction", inRoot("<?pi data?>"), Expect::Full},
        {"namespace declaration", root("<SiteMapVarnoltProject xmlns=\"urn:x\" "), Expect::Full},
        {"document type", ReplaceOnce(valid, decl, decl + "<!DOCTYPE SiteMapVarnoltProject>\n"), Expect::Full},
        {"unknown entity", title("\"&nbsp;\""), Expect::Error},
        {"reference to a control character", title("\"&#1;\""), Expect::Error},
        {"reference without semicolon", title("\"&amp\""), Expect::Error},
        {"invalid UTF-8", title("\"caf\xE9\""), Expect::Error},
        {"control character", title("\"a\x01\""), Expect::Error},
        {"less-than in a value", title("\"a<b\""), Expect::Error},
        {"attributes without space", title("\"a\"X=\"1\""), Expect::Error},
        {"attribute given twice", title("\"a\" Title=\"b\""), Expect::Error},
        {"double hyphen in a comment", inRoot("<!-- a -- b -->"), Expect::Error},
        {"comment ending in a hyphen", inRoot("<!-- a --->"), Expect::Error},
        {"mismatched end tag", ReplaceOnce(valid, "</SiteMapVarnoltProject>", "</SiteMapVarnolt>"), Expect::Error},
        {"second root", valid + "<SiteMapVarnoltProject/>", Expect::Error},
        {"truncated", valid.substr(0, valid.size() - 10), Expect::Error},
        {"unquoted value", ReplaceOnce(valid, " FTPPort=\"21\"", " FTPPort=21"), Expect::Error},
        {"bad Priority", ReplaceOnce(valid, " Priority=\"0\"", " Priority=\"x\""), Expect::Error},
    };
    // Each document goes to the same file and is read twice, into fresh projects: once with the
    // fast scanner allowed and once without it.
    for (const auto& d : docs) {
        SCOPED_TRACE(d.name);
        WriteFile(dir / "doc.vlt", d.text);
        DorvaneProject fast;
        DorvaneProject full;
        const Outcome a = Read(fast, dir / "doc.vlt", true);
        const Outcome b = Read(full, dir / "doc.vlt", false);
        switch (d.expect) {
        // On a mismatch, the streamed error text shows why the load failed.
        case Expect::Fast: EXPECT_EQ(a.parser, ProjectParser::Fast) << a.error; break;
        case Expect::Full: EXPECT_EQ(a.parser, ProjectParser::Full) << a.error; break;
        case Expect::Error: EXPECT_FALSE(a.parser.has_value()); break;
        }
        // For Error cases this requires the fast path to fail with libxml2's exact message, so the
        // scanner cannot produce errors of its own.
        EXPECT_EQ(a.error, b.error);
        // Compared even after a failed read, so both paths must leave the projects in the same
        // state.
        ExpectSameSettings(fast, full);
        ASSERT_EQ(fast.SiteMap().Count(), full.SiteMap().Count());
        // Items is indexed from 1 up to Count.
        for (std::int32_t i = 1; i <= fast.SiteMap().Count(); ++i)
            ExpectSameItem(*fast.SiteMap().Items(i), *full.SiteMap().Items(i));
    }
}

// 9 << 20 is 9,437,184 'x' characters. The `&`, CR LF and `<` after them must be escaped when
// written. `i % 13` leading tabs vary each item's length, so the items' tags land at shifting
// offsets against the refill boundaries.
TEST(ProjectParsers, AgreeAcrossReadBoundaries) {
    // Several megabytes of escaped texts, so tags and references straddle
    // the fast reader's refills, and one value longer than its buffer.
    TempDir dir;
    DorvaneProject saved;
    saved.SetLastReport(std::string(9 << 20, 'x') + "&\r\n<end>");
    for (int i = 0; i < 30000; ++i) {
        auto item = cvSiteMapItem::New();
        item->SetURL("http://example.com/?a=" + std::to_string(i) + "&b=<" + std::to_string(i % 7) + ">");
        item->SetTitle(std::string(static_cast<std::size_t>(i % 13), '\t') + "Ü \"q\" &\r\n");
        item->SetPageSize(i);
        saved.SiteMap().Add(item);
    }
    ASSERT_TRUE(SaveToXML(saved, (dir / "big.vlt").string()));
    DorvaneProject fast;
    DorvaneProject full;
    EXPECT_EQ(Read(fast, dir / "big.vlt", true).parser, ProjectParser::Fast);
    EXPECT_EQ(Read(full, dir / "big.vlt", false).parser, ProjectParser::Full);
    // Each parser is checked against the saved project itself, not only against the other parser,
    // so a mistake both parsers share still shows.
    ExpectSameSettings(saved, fast);
    ExpectSameSettings(saved, full);
    ASSERT_EQ(fast.SiteMap().Count(), saved.SiteMap().Count());
    ASSERT_EQ(full.SiteMap().Count(), saved.SiteMap().Count());
    for (std::int32_t i = 1; i <= saved.SiteMap().Count(); ++i) {
        ExpectSameItem(*saved.SiteMap().Items(i), *fast.SiteMap().Items(i));
        ExpectSameItem(*saved.SiteMap().Items(i), *full.SiteMap().Items(i));
        // Stops at the first mismatching item instead of reporting up to 30,000 of them.
        if (HasFailure()) break;
    }
}
