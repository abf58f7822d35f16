/*
 * Checks the readers that pull text out of raw HTML. GetTitleTag, GetMetaKeywords and
 * GetMetaDescription read tag texts, and GetHostName takes the host from web URLs. A fixture page
 * in a legacy single-byte encoding is read with ReadTextFile and DecodePageText, and then the same
 * readers, AreaLinks, ResolveURL and IsNoIndexPage run over it. Two tests feed huge adversarial
 * pages to check that the scans stay fast, and one checks that long tag texts are cut to
 * kMaxTagTextBytes without splitting a UTF-8 character.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestPaths.h"
#include "text/Charset.h"
#include "text/PageTags.h"
#include "text/TextUtil.h"
#include "text/UrlText.h"
#include "text/Utf8.h"

using namespace varnolt;

// One HTML input and the text expected from it; an empty expectation also stands for "not found".
struct TagCase {
    const char* html;
    const char* expected;
};

TEST(GetTitleTag, ReadsFirstPlainTitleTag) {
    // Only a bare <title> tag counts, in any letter case. Line breaks and tabs inside it are
    // dropped, not turned into spaces, while spaces and entities are kept as written. An empty
    // first title wins over a later one.
    const TagCase cases[] = {
        {"<html><head></head><body>none</body></html>", ""},
        {"<HTML><TITLE>Upper Case Tags</TITLE>", "Upper Case Tags"},
        {"<title>Line one\r\nline two\nline three</title>", "Line oneline twoline three"},
        {"<title>\tTabbed\tTitle</title>", "TabbedTitle"},
        {"<title> Spaced &amp; kept </title>", " Spaced &amp; kept "},
        {"<title lang=\"en\">With attribute</title>", ""},
        {"<title></title><title>second</title>", ""},
        {"<title>first</title><title>second</title>", "first"},
    };
    for (const auto& c : cases) EXPECT_EQ(GetTitleTag(c.html), c.expected) << c.html;
}

TEST(GetMetaTags, FollowTheTagTextScan) {
    // Only double-quoted content right after 'content=' is read. Inside it, a CRLF or tab becomes
    // one space, unlike in the title. The first meta tag whose text contains the key anywhere
    // wins, so a description that mentions "keywords" answers the keywords query.
    const TagCase keywordCases[] = {
        {"<meta name=\"keywords\" content=\"a, b, c\">", "a, b, c"},
        {"<META CONTENT=\"first, Second\" NAME=\"KEYWORDS\">", "first, Second"},
        {"<meta name='keywords' content='single'>", ""},
        {"<meta name=\"keywords\" content=unquoted>", ""},
        {"<meta name=\"keywords\" content = \"spaced\">", ""},
        {"<meta name=\"keywords\" content=\"line\r\nbreak\there\">", "line break here"},
        {"<meta name=\"keywords\" content=\"\" lang=\"en\">", ""},
        {"<meta name=\"description\" content=\"all about keywords\">"
         "<meta name=\"keywords\" content=\"real\">",
         "all about keywords"},
        {"<meta name=\"robots\" content=\"all\"><meta name=\"keywords\" content=\"k\">", "k"},
        // A "<meta" that never closes is passed over; the next one is not
        // closed either, so nothing is found.
        {"<meta name=\"keywords\" content=\"x\"", ""},
        {"<body>no meta</body>", ""},
    };
    for (const auto& c : keywordCases) EXPECT_EQ(GetMetaKeywords(c.html), c.expected) << c.html;

    // The name matches in any letter case, and entities come back undecoded.
    const TagCase descriptionCases[] = {
        {"<meta name=\"keywords\" content=\"k\"><meta name=\"description\" content=\"D\">", "D"},
        {"<meta name=\"Description\" content=\"About &quot;us&quot;\">", "About &quot;us&quot;"},
        {"<meta name=\"description\" content=\"a\nb\">", "a b"},
    };
    for (const auto& c : descriptionCases) {
        EXPECT_EQ(GetMetaDescription(c.html), c.expected) << c.html;
    }
}

TEST(GetMetaTags, ManyUnclosedOrNestedTagsStayFast) {
    // Tens of thousands of "<meta" before one late ">": a naive scan would
    // search the rest of the page for each of them.
    std::string page;
    // The first '>' only comes at the very end, so every "<meta" before it stays open until that
    // point; only the last tag is well-formed.
    for (int i = 0; i < 50000; ++i) page += "<meta name=\"x\" ";
    page += "><meta name=\"keywords\" content=\"late\">";
    EXPECT_EQ(GetMetaKeywords(page), "late");
    // 200000 '<' and a trailing "<meta" with no '>' must give empty text quickly.
    EXPECT_EQ(GetMetaDescription(std::string(200000, '<') + "<meta"), "");
}

// Only http and https, in any letter case, are cut down to the host with any port kept; other
// schemes and scheme-less text come back unchanged.
TEST(GetHostName, TakesHostOfWebUrls) {
    const std::pair<std::string, std::string> cases[] = {
        {"http://www.example.com/a/b.html", "www.example.com"},
        {"http://example.com:8080/x", "example.com:8080"},
        {"http://example.com", "example.com"},
        {"https://secure.example.com/path", "secure.example.com"},
        {"https://secure.example.com", "secure.example.com"},
        {"HTTP://Upper.Example.com/x", "Upper.Example.com"},
        {"HtTpS://Mixed.example.com/", "Mixed.example.com"},
        {"ftp://files.example.com/x", "ftp://files.example.com/x"},
        {"www.example.com/page", "www.example.com/page"},
        {"/relative/path.html", "/relative/path.html"},
        {"", ""},
    };
    for (const auto& [url, expected] : cases) EXPECT_EQ(GetHostName(url), expected) << url;
}

TEST(GetHostName, SlashFarIntoLongUrlIsFine) {
    const std::string url = "http://" + std::string(40000, 'h') + "/x";
    // At 40000 bytes the slash lies beyond what a signed 16-bit position holds.
    EXPECT_EQ(GetHostName(url), std::string(40000, 'h'));
}

TEST(PageFixture, LegacyWindows1252PageReadsLikeTheCollectorsDo) {
    // The fixture is read the same way the collectors read pages, and ReadTextFile ends each line
    // with CRLF.
    const std::string bytes = ReadTextFile((varnolt::test::DataDir() / "text" / "cafe-windows1252.html").string());
    ASSERT_FALSE(bytes.empty());
    // DecodePageText turns the legacy bytes into UTF-8 before any tag is read, so every expected
    // string below is UTF-8.
    const std::string page = DecodePageText(bytes);
    // The title spans a line break in the file; the CRLF that ReadTextFile puts there is dropped,
    // so the two parts join without a space.
    EXPECT_EQ(GetTitleTag(page), "Caf\xC3\xA9 \xE2\x80\x9CMenu\xE2\x80\x9D"
                                 "and prices");
    EXPECT_EQ(GetMetaDescription(page), "Our caf\xC3\xA9 menu");
    EXPECT_EQ(GetMetaKeywords(page), "coffee, caf\xC3\xA9,  tea");
    EXPECT_EQ(AreaLinks(page), (std::vector<std::string>{"../drinks/tea.html", "/cakes.html"}));
    // The first area link climbs one directory from the page's own folder.
    EXPECT_EQ(ResolveURL(AreaLinks(page)[0], "http://www.example.com/menu/index.html"),
              "http://www.example.com/drinks/tea.html");
    EXPECT_FALSE(IsNoIndexPage(page));
}

TEST(PageTagLimit, LongTitleAndMetaTextsAreCutOnACharacterBoundary) {
    // 'x' then three-byte characters, so the 64 KiB mark falls inside one.
    std::string text = "x";
    while (text.size() < 70 * 1024) text += "\xE2\x82\xAC"; // the euro sign
    // The same long text is put in the title and in both meta tags, so all three readers are held
    // to the limit.
    const std::string page = "<title>" + text + "</title><meta name=\"keywords\" content=\"" + text +
                             "\"><meta name=\"description\" content=\"" + text + "\">";
    for (const std::string& got : {GetTitleTag(page), GetMetaKeywords(page), GetMetaDescription(page)}) {
        EXPECT_LE(got.size(), kMaxTagTextBytes);
        // A cut may drop at most two bytes, the leading part of a three-byte character that would
        // straddle the limit.
        EXPECT_GT(got.size(), kMaxTagTextBytes - 3);
        // The result is a prefix of the input: the cut only shortens the text and never changes
        // it.
        EXPECT_EQ(text.compare(0, got.size(), got), 0);
        EXPECT_TRUE(IsValidUtf8(got));
    }
    // Texts up to the bound stay whole.
    const std::string whole(kMaxTagTextBytes, 'y');
    EXPECT_EQ(GetTitleTag("<title>" + whole + "</title>"), whole);
}
