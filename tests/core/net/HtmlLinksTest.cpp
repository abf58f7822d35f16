// Link finding on HTML pages and RFC 3986 link resolution.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/HtmlLinks.h"
#include "net/UrlParts.h"

namespace varnolt {
namespace {

using Links = std::vector<std::string>;

TEST(ResolveLinkTest, ResolvesAgainstBase) {
    const std::string base = "http://host.test:8080/a/b/page.html?q=1";
    struct Case {
        const char* link;
        const char* expected;   // nullptr: not followed
    };
    for (Case c : {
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
         }) {
        SCOPED_TRACE(c.link);
        auto got = ResolveLink(base, c.link);
        if (c.expected) {
            ASSERT_TRUE(got.has_value());
            EXPECT_EQ(*got, c.expected);
        } else {
            EXPECT_FALSE(got.has_value()) << *got;
        }
    }
}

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

TEST(FindPageLinksTest, FollowsAnchorsAndFramesInPageOrder) {
    const char* page =
        "<HTML><HEAD><TITLE>t</TITLE></HEAD><BODY>"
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
    EXPECT_EQ(FindPageLinks(page, "http://h.test/d/p.html"),
              (Links{"http://h.test/d/one.html", "http://h.test/d/frame.html", "http://h.test/d/two.html?a=1&b=2",
                     "http://h.test/d/kept.html", "http://h.test/d/one.html", "http://h.test/unclosed.html"}));
}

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

} // namespace
} // namespace varnolt
