// Link finding on HTML pages and RFC 3986 link resolution.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "net/HtmlLinks.h"
#include "net/UrlParts.h"

namespace varnolt {
namespace {

using Links = std::vector<std::string>;

// Each case resolves one link against the base below; a null expected value means ResolveLink must
// return no value, as for schemes other than http and https and for a host with a blank.
TEST(ResolveLinkTest, ResolvesAgainstBase) {
    // Worked from this base: "?p=2" keeps the path and swaps the query, "#top" and "" give the
    // base back, and "//other.test/x" keeps only the scheme, so port 8080 is lost.
    const std::string base = "http://host.test:8080/a/b/page.html?q=1";
    struct Case {
        const char* link;
        const char* expected; // nullptr: not followed
    };
    for (Case c : {
             // Climbing above the root stops there, so four ".." give /c.html; blanks around a
             // link are trimmed, fragments dropped, spaces and non-ASCII bytes escaped in
             // upper-case hex, an existing %20 kept, and the scheme read in any letter case.
             Case{"c.html", "http://host.test:8080/a/b/c.html"},
             Case{"../c.html", "http://host.test:8080/a/c.html"},
             Case{"../../../../c.html", "http://host.test:8080/c.html"},
             Case{"./c.html", "http://host.test:8080/a/b/c.html"},
             Case{"/root.html", "http://host.test:8080/root.html"},
             Case{"//other.test/x", "http://other.test/x"},
             Case{"?p=2", "http://host.test:8080/a/b/page.html?p=2"},
             Case{"#top", "http://host.test:8080/a/b/page.html?q=1"},
             Case{"", "http://host.test:8080/a/b/page.html?q=1"},
             Case{"/x?a=b#frag", "http://host.test:8080/x?a=b"},
             Case{"  /spaced.html\n", "http://host.test:8080/spaced.html"},
             Case{"a b.html?q=a b", "http://host.test:8080/a/b/a%20b.html?q=a%20b"},
             Case{"caf\xC3\xA9.html", "http://host.test:8080/a/b/caf%C3%A9.html"},
             Case{"x.html?a=%20b", "http://host.test:8080/a/b/x.html?a=%20b"},
             Case{"HTTPS://secure.test/p", "https://secure.test/p"},
             Case{"mailto:me@host.test", nullptr},
             Case{"JavaScript:void(0)", nullptr},
             Case{"tel:+100", nullptr},
             Case{"data:text/html,hi", nullptr},
             Case{"ftp://host.test/file", nullptr},
             Case{"file:///etc/passwd", nullptr},
             Case{"http://bad host/", nullptr},
             // One spelling of escapes: unreserved characters decoded,
             // other escapes in upper-case hex, escaped dots as dots.
             Case{"/%61.html", "http://host.test:8080/a.html"},
             Case{"/%7euser/%7Eb.html", "http://host.test:8080/~user/~b.html"},
             Case{"x%3a%2fy.html?q=%3d%7e", "http://host.test:8080/a/b/x%3A%2Fy.html?q=%3D~"},
             Case{"%2e%2e/c.html", "http://host.test:8080/a/c.html"},
             Case{"http://other.test/%41%2D%5F%2E%30.html", "http://other.test/A-_.0.html"},
             Case{"bad%zz%4.html", "http://host.test:8080/a/b/bad%zz%4.html"},
         }) {
        SCOPED_TRACE(c.link);
        auto got = ResolveLink(base, c.link);
        if (c.expected) {
            ASSERT_TRUE(got.has_value());
            EXPECT_EQ(*got, c.expected);
        } else {
            // The streamed *got is only evaluated when the expectation fails, that is when got
            // holds a value, and it shows the URL that came back.
            EXPECT_FALSE(got.has_value()) << *got;
        }
    }
}

// Scheme and host come back lower-cased while the path keeps its case; the port stays a string and
// the query loses its "?"; text with no scheme gives ok false.
TEST(SplitURLTest, LowerCasesSchemeAndHostOnly) {
    UrlParts p = SplitURL("HTTP://WWW.Example.TEST:81/P/a.html?x=1");
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(p.scheme, "http");
    EXPECT_EQ(p.host, "www.example.test");
    EXPECT_EQ(p.port, "81");
    EXPECT_EQ(p.path, "/P/a.html");
    EXPECT_EQ(p.query, "x=1");
    EXPECT_FALSE(SplitURL("not a url").ok);
}

// Links come out in page order from a, iframe and area, with duplicates kept and &amp; read as &;
// a whole nofollow token in rel, in any case and among other tokens, skips the link, and an anchor
// with no href or a mailto href gives nothing.
TEST(FindPageLinksTest, FollowsAnchorsAndFramesInPageOrder) {
    const char* page = "<HTML><HEAD><TITLE>t</TITLE></HEAD><BODY>"
                       "<A HREF=\"one.html\">1</A>"
                       "<iframe src=\"frame.html\"></iframe>"
                       "<a href=\"two.html?a=1&amp;b=2\">2</a>"
                       "<a rel=\"nofollow\" href=\"skip1.html\">s</a>"
                       "<a rel=\"external  NOFOLLOW noopener\" href=\"skip2.html\">s</a>"
                       "<a rel=\"nofollowers\" href=\"kept.html\">k</a>"
                       "<map><area href=\"area.html\"></map>"
                       "<a name=\"anchor-only\">no href</a>"
                       "<a href=\"mailto:x@y\">m</a>"
                       "<a href=\"one.html\">again</a>"
                       "<p><a href=\"/unclosed.html\">unclosed <b>tags"
                       "</BODY></HTML>";
    // The last link shows that tags left open up to the page's end do not stop the scan;
    // "nofollowers" is not the token nofollow, so kept.html stays.
    EXPECT_EQ(FindPageLinks(page, "http://h.test/d/p.html"),
              (Links{"http://h.test/d/one.html", "http://h.test/d/frame.html", "http://h.test/d/two.html?a=1&b=2",
                     "http://h.test/d/kept.html", "http://h.test/d/one.html", "http://h.test/unclosed.html"}));
}

// A base href is resolved itself and then replaces the page URL for later links; frameset frames
// are followed, and a page with no tags gives no links.
TEST(FindPageLinksTest, BaseHrefAndFramesets) {
    struct Case {
        const char* page;
        Links expected;
    };
    const std::string url = "http://h.test/a/b/p.html";
    for (const Case& c : {
             Case{"<html><head><base href=\"/other/\"></head><body><a href=\"x.html\">x</a></body></html>",
                  {"http://h.test/other/x.html"}},
             Case{"<html><head><base href=\"http://cdn.test/root/#f\"></head><a href=\"../y.html\">y</a></html>",
                  {"http://cdn.test/y.html"}},
             // Only the first base counts; a base without href is skipped.
             Case{"<base target=\"_top\"><base href=\"/one/\"><base href=\"/two/\"><a href=\"z\">z</a>",
                  {"http://h.test/one/z"}},
             Case{"<html><frameset><frame src=\"left.html\"><frame src=\"../right.html\"></frameset></html>",
                  {"http://h.test/a/b/left.html", "http://h.test/a/right.html"}},
             Case{"", {}},
             Case{"plain text, no markup at all", {}},
         }) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(FindPageLinks(c.page, url), c.expected);
    }
}

TEST(ResolveLinkTest, BaseWithEscapesGivesTheSameSpellingAsAPlainOne) {
    // %7E in the base becomes ~, and b.html replaces the last segment of /~a/%70.html, giving
    // /~a/b.html.
    EXPECT_EQ(ResolveLink("http://h.test/%7Ea/%70.html", "b.html"), "http://h.test/~a/b.html");
    EXPECT_EQ(ResolveLink("http://h.test/%7ea/p.html", "/%7Ea/b.html"), ResolveLink("http://h.test/~a/", "b.html"));
}

// Both links must be found whatever lies between them; the s suffix on the NUL cases makes
// std::string literals, so the embedded NUL stays in the page instead of ending a C string.
TEST(FindPageLinksTest, LinksAfterDeepNestingHugeTextOrNulBytesAreFound) {
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::string page;
    };
    // 11u << 20 is 11 × 1,048,576 = 11,534,336 bytes of x, used below as a text run, a comment
    // body and an attribute value.
    const std::string eleven(11u << 20, 'x');
    std::string nested = "<html><body><a href=\"first.html\">1</a>";
    // 260 div elements are left open, so last.html sits inside all of them.
    for (int i = 0; i < 260; ++i) nested += "<div>";
    nested += "<a href=\"last.html\">2</a></body></html>";
    for (const Case& c : {
             Case{"260 nested elements", nested},
             Case{"11 MB text run",
                  "<body><a href=\"first.html\">1</a><p>" + eleven + "</p><a href=\"last.html\">2</a>"},
             Case{"11 MB comment",
                  "<body><a href=\"first.html\">1</a><!--" + eleven + "--><a href=\"last.html\">2</a>"},
             Case{"11 MB attribute",
                  "<body><a href=\"first.html\">1</a><p title=\"" + eleven + "\">t</p><a href=\"last.html\">2</a>"},
             // A NUL is read as U+FFFD, as browsers do, not as the page's end.
             Case{"NUL in a quoted attribute",
                  "<body><a href=\"first.html\">1</a><img alt=\"a\0b\"><a href=\"last.html\">2</a>"s},
             Case{"NUL in an unquoted attribute",
                  "<body><a href=\"first.html\">1</a><img alt=a\0b><a href=\"last.html\">2</a>"s},
             Case{"NUL in the text", "<body><a href=\"first.html\">1</a>a\0b<a href=\"last.html\">2</a>"s},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindPageLinks(c.page, "http://h.test/d/p.html"),
                  (Links{"http://h.test/d/first.html", "http://h.test/d/last.html"}));
    }
}

TEST(FindPageLinksTest, EachPageIsReadOnItsOwnWhateverCameBefore) {
    // A thread's parser is used for page after page: nothing of one page
    // (its base, a parse broken off, a crowd of made-up element names that
    // has the parser made anew) may reach the next.
    std::string madeUpNames = "<body>";
    // 30000 distinct names, x0 to x29999, each a new element name for the parser.
    for (int i = 0; i < 30000; ++i) madeUpNames += "<x" + std::to_string(i) + ">";
    madeUpNames += "<a href=\"many.html\">m</a>";
    struct Case {
        const char* name;
        std::string page;
        std::optional<Links> expected; // none: anything but a crash
    };
    // The order matters: each "after ..." case reads a plain page right after the case it names
    // and must show nothing of that case's base or leftover state.
    const Case cases[] = {
        {"base", "<head><base href=\"http://other.test/b/\"></head><a href=\"x.html\">x</a>",
         Links{"http://other.test/b/x.html"}},
        {"after a base", "<a href=\"x.html\">x</a>", Links{"http://h.test/d/x.html"}},
        {"cut off in a tag", "<a href=\"first.html\">1</a><a href=\"cut", std::nullopt},
        {"after a page cut off", "<p><a href=\"y.html\">y</a>", Links{"http://h.test/d/y.html"}},
        {"made-up names", madeUpNames, Links{"http://h.test/d/many.html"}},
        {"after made-up names", "<a href=\"z.html\">z</a>", Links{"http://h.test/d/z.html"}},
        {"empty", "", Links{}},
        {"after an empty page", "<a href=\"/r.html\">r</a>", Links{"http://h.test/r.html"}},
    };
    // Two rounds, so the first case of round two also follows the last, empty page of round one.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const Links links = FindPageLinks(c.page, "http://h.test/d/p.html");
            // The cut-off page has no expected list and passes as long as FindPageLinks returns.
            if (c.expected) {
                EXPECT_EQ(links, *c.expected);
            }
        }
    }
}

// A base of another scheme makes relative, root-relative and scheme-relative links resolve outside
// http and https, so they are dropped; only the absolute https link stays.
TEST(FindPageLinksTest, BaseOfAnotherSchemeTakesRelativeLinksOffTheSite) {
    const std::string url = "http://h.test/a/p.html";
    for (const char* base : {"ftp://files.test/pub/", "javascript:void(0)", "data:text/html,x", "mailto:me@h.test"}) {
        SCOPED_TRACE(base);
        const std::string page = std::string("<head><base href=\"") + base +
                                 "\"></head><a href=\"x.html\">x</a><a href=\"/root.html\">r</a>"
                                 "<a href=\"//h.test/proto.html\">p</a><a href=\"https://h.test/abs.html\">a</a>";
        EXPECT_EQ(FindPageLinks(page, url), (Links{"https://h.test/abs.html"}));
    }
}

// The same two links come out with no declaration, with a meta charset and with an http-equiv
// content type: the bytes are taken as UTF-8 and escaped, é as %C3%A9 and € as %E2%82%AC.
TEST(FindPageLinksTest, PageTextIsReadAsUtf8WhateverThePageDeclares) {
    for (const char* declaration : {"", "<meta charset=\"iso-8859-1\">",
                                    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"}) {
        SCOPED_TRACE(declaration);
        const std::string page = std::string("<html><head>") + declaration +
                                 "</head><body><p>caf\xC3\xA9</p><a href=\"caf\xC3\xA9.html\">c</a>"
                                 "<a href=\"/\xE2\x82\xAC/x.html\">e</a></body></html>";
        EXPECT_EQ(FindPageLinks(page, "http://h.test/d/p.html"),
                  (Links{"http://h.test/d/caf%C3%A9.html", "http://h.test/%E2%82%AC/x.html"}));
    }
}

// Each pair differs only in escaping: %61 is a, %7E is ~, and %3f stays an escape written %3F, so
// each pair comes out equal and both members are kept.
TEST(FindPageLinksTest, EscapedAndPlainSpellingsComeOutAlike) {
    const char* page = "<a href=\"/%61.html\">1</a><a href=\"/a.html\">2</a><a href=\"%7Eme/\">3</a>"
                       "<a href=\"~me/\">4</a><a href=\"q?x=%3f\">5</a><a href=\"q?x=%3F\">6</a>";
    EXPECT_EQ(FindPageLinks(page, "http://h.test/d/p.html"),
              (Links{"http://h.test/a.html", "http://h.test/a.html", "http://h.test/d/~me/", "http://h.test/d/~me/",
                     "http://h.test/d/q?x=%3F", "http://h.test/d/q?x=%3F"}));
}

} // namespace
} // namespace varnolt
