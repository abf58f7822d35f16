/*
 * Tests how ReadPageDirectives reads a page's canonical link and noindex directives from its HTML
 * and its response headers. It also tests the two helpers involved: XRobotsTagNoIndex for
 * X-Robots-Tag values and CanonicalLinksOfHeaders for Link header values. Each test runs a table
 * of cases in a loop, with SCOPED_TRACE naming the case that fails. Every URL is resolved against
 * kPage, so relative targets and the self check both depend on that one address.
 */
#include "collect/PageDirectives.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnolt {
namespace {

// Every case is read as this page, so relative hrefs resolve against its folder /dir/.
const std::string kPage = "http://e.com/dir/a.html";

// Wraps the given markup in a full document with a title, so cases differ only in what they add to
// the head or body.
std::string Page(const std::string& head, const std::string& body = "<p>text</p>") {
    return "<!DOCTYPE html><html><head><title>A</title>" + head + "</head><body>" + body + "</body></html>";
}

// Names the kinds so that a failed EXPECT_STREQ prints a readable word rather than a number. The
// final return covers values outside the enum.
const char* KindName(CanonicalKind kind) {
    switch (kind) {
    case CanonicalKind::None: return "none";
    case CanonicalKind::Self: return "self";
    case CanonicalKind::Elsewhere: return "elsewhere";
    case CanonicalKind::OtherHost: return "other host";
    case CanonicalKind::Conflicting: return "conflicting";
    }
    return "?";
}

// Canonical links of every shape, in the head, the Link header or both.
TEST(PageDirectivesTest, CanonicalLinksOfEveryShape) {
    // The source field says where the URL was found: "head", "header", "head and header", or empty
    // when nothing was found.
    struct Case {
        const char* name;
        std::string html;
        std::vector<std::string> linkHeaders;
        CanonicalKind kind;
        std::string url;
        std::string source;
    };
    const std::vector<Case> cases = {
        {"none", Page(""), {}, CanonicalKind::None, "", ""},
        {"self, absolute",
         Page("<link rel=\"canonical\" href=\"http://e.com/dir/a.html\">"),
         {},
         CanonicalKind::Self,
         "http://e.com/dir/a.html",
         "head"},
        {"self, relative, other spelling",
         Page("<LINK REL=Canonical HREF=\"a.html#top\">"),
         {},
         CanonicalKind::Self,
         "http://e.com/dir/a.html",
         "head"},
        {"self, host case and default port",
         Page("<link rel=canonical href=\"HTTP://E.com:80/dir/a.html\">"),
         {},
         CanonicalKind::Self,
         "http://E.com:80/dir/a.html",
         "head"},
        {"another page, relative",
         Page("<link rel=\"canonical\" href=\"../b.html\">"),
         {},
         CanonicalKind::Elsewhere,
         "http://e.com/b.html",
         "head"},
        {"relative to the base",
         Page("<base href=\"http://e.com/base/\"><link rel=\"canonical\" href=\"x.html\">"),
         {},
         CanonicalKind::Elsewhere,
         "http://e.com/base/x.html",
         "head"},
        {"www variant of the host",
         Page("<link rel=\"canonical\" href=\"http://www.e.com/dir/a.html\">"),
         {},
         CanonicalKind::Elsewhere,
         "http://www.e.com/dir/a.html",
         "head"},
        {"another host",
         Page("<link rel=\"canonical\" href=\"https://other.example/a\">"),
         {},
         CanonicalKind::OtherHost,
         "https://other.example/a",
         "head"},
        {"rel token list",
         Page("<link rel=\"nofollow canonical\" href=\"/c.html\">"),
         {},
         CanonicalKind::Elsewhere,
         "http://e.com/c.html",
         "head"},
        {"header only",
         Page(""),
         {"</dir/h.html>; rel=\"canonical\""},
         CanonicalKind::Elsewhere,
         "http://e.com/dir/h.html",
         "header"},
        {"head and header agree",
         Page("<link rel=\"canonical\" href=\"/s.html\">"),
         {"<http://e.com/s.html>; rel=canonical"},
         CanonicalKind::Elsewhere,
         "http://e.com/s.html",
         "head and header"},
        {"head and header disagree",
         Page("<link rel=\"canonical\" href=\"/s.html\">"),
         {"<http://e.com/t.html>; rel=canonical"},
         CanonicalKind::Conflicting,
         "http://e.com/s.html | http://e.com/t.html",
         "head and header"},
        {"two head links disagree",
         Page("<link rel=\"canonical\" href=\"/s.html\"><link rel=\"canonical\" href=\"/t.html\">"),
         {},
         CanonicalKind::Conflicting,
         "http://e.com/s.html | http://e.com/t.html",
         "head"},
        {"in the body only",
         Page("", "<p>x</p><link rel=\"canonical\" href=\"/b.html\">"),
         {},
         CanonicalKind::None,
         "",
         ""},
        {"after text that opens the body",
         "<html><head><title>A</title>stray text<link rel=\"canonical\" href=\"/b.html\"></head></html>",
         {},
         CanonicalKind::None,
         "",
         ""},
        {"in a comment", Page("<!-- <link rel=\"canonical\" href=\"/b.html\"> -->"), {}, CanonicalKind::None, "", ""},
        {"no http(s) target",
         Page("<link rel=\"canonical\" href=\"mailto:me@e.com\">"),
         {"<ftp://e.com/x>; rel=canonical"},
         CanonicalKind::None,
         "",
         ""},
        {"no head element at all",
         "<link rel=canonical href=/b.html><p>body</p>",
         {},
         CanonicalKind::Elsewhere,
         "http://e.com/b.html",
         "head"},
    };
    // Every case starts from fresh headers that carry only its Link values.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IndexingHeaders headers;
        headers.links = c.linkHeaders;
        const PageDirectives d = ReadPageDirectives(c.html, headers, kPage);
        EXPECT_STREQ(KindName(d.canonical), KindName(c.kind));
        EXPECT_EQ(d.canonicalURL, c.url);
        EXPECT_EQ(d.canonicalSource, c.source);
    }
    // The trailing false turns canonical reading off: even with both a head link and a Link
    // header, the kind stays None.
    IndexingHeaders headers;
    headers.links = {"</x.html>; rel=canonical"};
    EXPECT_EQ(ReadPageDirectives(Page("<link rel=canonical href=/y.html>"), headers, kPage, false).canonical,
              CanonicalKind::None);
}

// noindex counts when it is unscoped, scoped to "*", or scoped to the crawler's token in any
// letter case, as the SiteMapVarnoltBot rows show. "none" implies noindex. A scope for another
// robot covers the directives after it until the next scope. max-snippet is not taken as a robot
// name, and a token must match whole, so "noindexing" does not count.
TEST(PageDirectivesTest, XRobotsTagNoindexForAllRobotsOrOurs) {
    struct Case {
        std::vector<std::string> values;
        bool noindex;
    };
    const std::vector<Case> cases = {
        {{"noindex"}, true},
        {{"NoIndex, nofollow"}, true},
        {{"none"}, true},
        {{"nofollow"}, false},
        {{"all"}, false},
        {{"googlebot: noindex"}, false},
        {{"SiteMapVarnoltBot: noindex"}, true},
        {{"sitemapvarnoltbot: nofollow, noindex"}, true},
        {{"googlebot: nofollow, otherbot: noindex"}, false},
        {{"otherbot: nofollow, sitemapvarnoltbot: none"}, true},
        {{"googlebot: noindex, nofollow"}, false},
        {{"*: noindex"}, true},
        {{"unavailable_after: 25 Jun 2010 15:00:00 PST"}, false},
        {{"max-snippet: 20, noindex"}, true},
        {{"googlebot: noindex", "noarchive"}, false},
        {{"nofollow", "noindex"}, true},
        {{"noindexing"}, false},
        {{}, false},
    };
    for (const Case& c : cases) {
        // Cases are traced by their first value, or "(none)" for the empty list, which gives
        // false.
        SCOPED_TRACE(c.values.empty() ? std::string("(none)") : c.values.front());
        EXPECT_EQ(XRobotsTagNoIndex(c.values, kCrawlerProductToken), c.noindex);
    }
    // The header and the robots meta tag are reported in separate flags, so a noindex header
    // leaves noindexMeta false.
    IndexingHeaders headers;
    headers.robotsTags = {"noindex"};
    const PageDirectives d = ReadPageDirectives(Page(""), headers, kPage);
    EXPECT_TRUE(d.noindexHeader);
    EXPECT_FALSE(d.noindexMeta);
    EXPECT_TRUE(ReadPageDirectives(Page("<meta name=\"robots\" content=\"noindex\">"), {}, kPage).noindexMeta);
}

// A value is split into links at commas outside angle brackets and quotes. Only links whose rel
// token list contains canonical, in any case, are kept. A rel inside a quoted title does not
// count, and a value without a closed <target> yields nothing.
TEST(PageDirectivesTest, LinkHeaderValuesAreParsedAsLinkLists) {
    struct Case {
        std::string value;
        std::vector<std::string> targets;
    };
    const std::vector<Case> cases = {
        {"<http://e.com/x>; rel=\"canonical\"", {"http://e.com/x"}},
        {"</y>;rel=canonical", {"http://e.com/y"}},
        {"<http://e.com/de>; rel=\"alternate\"; hreflang=\"de\", <http://e.com/c>; rel=\"canonical\"",
         {"http://e.com/c"}},
        {"<http://e.com/a,b>; rel=\"canonical\"", {"http://e.com/a,b"}},
        {"<http://e.com/q>; title=\"a, b; rel=canonical\"; rel=preload", {}},
        {"<http://e.com/p>; rel=\"preload Canonical\"", {"http://e.com/p"}},
        {"rel=canonical", {}},
        {"<http://e.com/open; rel=canonical", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(CanonicalLinksOfHeaders({c.value}, kPage), c.targets);
    }
}

} // namespace
} // namespace varnolt
