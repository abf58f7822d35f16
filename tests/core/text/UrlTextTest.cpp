/*
 * Checks how links found on pages are handled. ResolveURL joins a link to its page URL, BaseDomain
 * and the two site rules decide what counts as the same site, IsNoIndexPage looks for "noindex" in
 * the head, and AreaLinks reads image-map links. The resolve cases are written for an http base
 * and are rerun under other scheme spellings by rewriting the expected prefix.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/UrlText.h"

using namespace varnolt;

// A link and the URL it should resolve to against the page URL in the test.
struct ResolveCase {
    const char* link;
    const char* expected;
};

TEST(ResolveURL, JoinsLinksToThePageUrl) {
    // Joining is textual. A link with a web scheme is kept as written, and a rooted link replaces
    // the path. A relative link is appended to the page's directory, and each leading "../" drops
    // one directory but never climbs above the host. "./", "//", '?' and other schemes are
    // appended as plain text, and the results differ for a fragment with and without a '/'.
    const ResolveCase cases[] = {
        {"http://other/x.html", "http://other/x.html"},
        {"HTTPS://host/y", "HTTPS://host/y"},
        {"/img/map.html", "http://host/img/map.html"},
        {"//cdn/x", "http://host//cdn/x"},
        {"c.html", "http://host/a/b/c.html"},
        {"sub/c.html", "http://host/a/b/sub/c.html"},
        {"../c.html", "http://host/a/c.html"},
        {"../../../../c.html", "http://host/c.html"},
        {"./c.html", "http://host/a/b/./c.html"},
        {"#top", "http://host/a/b/#top"},
        {"?p=2", "http://host/a/b/?p=2"},
        {"../sub/c.html", "http://host/a/sub/c.html"},
        {"#sec/1", "http://host/a/b/page.html#sec/1"},
        {"mailto:x@y", "http://host/a/b/mailto:x@y"},
    };
    for (const char* scheme : {"http", "https", "HTTPS"}) {
        const std::string base = std::string(scheme) + "://host/a/b/page.html";
        for (const auto& c : cases) {
            std::string expected = c.expected;
            if (expected.rfind("http://host", 0) == 0) {
                expected = std::string(scheme) + expected.substr(4);
            }
            EXPECT_EQ(ResolveURL(c.link, base), expected) << base << " + " << c.link;
        }
    }
}

TEST(ResolveURL, BasesWithoutPathOrWithShortHosts) {
    // Bases with no path, a bare root or a port, and one-letter hosts; a base without a path
    // resolves as if it ended in '/'.
    const struct {
        const char* link;
        const char* base;
        const char* expected;
    } cases[] = {
        {"c.html", "http://host", "http://host/c.html"},
        {"c.html", "https://host", "https://host/c.html"},
        {"c.html", "http://host/", "http://host/c.html"},
        {"/img/x.png", "http://host", "http://host/img/x.png"},
        {"/img/x.png", "https://host:8443", "https://host:8443/img/x.png"},
        {"../../c.html", "http://host/", "http://host/c.html"},
        {"sub/c.html", "http://host", "http://host/sub/c.html"},
        // One-letter hosts climb to the root like any other.
        {"../x.html", "http://h/a/p.html", "http://h/x.html"},
        {"x.html", "http://h/", "http://h/x.html"},
        {"d/x.html", "http://h/p.html", "http://h/d/x.html"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResolveURL(c.link, c.base), c.expected) << c.base << " + " << c.link;
    }
}

TEST(BaseDomain, LastTwoLabelsOfTheHost) {
    const std::pair<std::string, std::string> cases[] = {
        {"http://www.example.com/", "example.com"},
        {"http://example.com/a/b.html", "example.com"},
        {"http://example.co.uk/", "co.uk"},
        {"http://localhost/", "http://localhost/"},
        {"http://www.example.com", "example.com"},
        {"http://localhost", "localhost"},
        {"https://www.example.com/", "example.com"},
        {"HTTPS://Shop.Example.com/x", "Example.com"},
        {"HTTP://www.example.org", "example.org"},
        {"http://www.example.com:8080/", "example.com:8080"},
        {"http://a.b.example.com/x.y/z", "example.com"},
        {"ftp://files.example.com/", "ftp://files.example.com/"},
        {"nothing", "nothing"},
    };
    for (const auto& [url, expected] : cases) EXPECT_EQ(BaseDomain(url), expected) << url;
}

TEST(SiteRules, SameSiteAllowsWwwSameHostDoesNot) {
    const struct {
        const char* url;
        const char* page;
        bool sameSite;
        bool sameHost;
    } cases[] = {
        {"http://example.com/x", "http://example.com/", true, true},
        {"http://EXAMPLE.com/x", "http://example.COM/", true, true},
        {"http://www.example.com/x", "http://example.com/", true, false},
        {"http://example.com/x", "http://WWW.example.com/", true, false},
        {"http://shop.example.com/x", "http://example.com/", false, false},
        {"http://other.org/x", "http://example.com/", false, false},
        {"https://example.com/x", "http://example.com/", true, true},
        {"http://example.com:8080/x", "http://example.com/", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsSameSite(c.url, c.page), c.sameSite) << c.url << " on " << c.page;
        EXPECT_EQ(IsSameHost(c.url, c.page), c.sameHost) << c.url << " on " << c.page;
    }
}

TEST(IsNoIndexPage, LooksInTheHeadOnly) {
    // "noindex" anywhere between <head> and </head> counts, in any letter case and even inside the
    // title. Without a closing </head>, nothing is found.
    const std::pair<std::string, bool> cases[] = {
        {"<html><head><meta name=\"robots\" content=\"NOINDEX,follow\"></head>", true},
        {"<HEAD><title>about noindex rules</title></HEAD>", true},
        {"<head><title>x</title></head><body>noindex</body>", false},
        {"<body>noindex without head</body>", false},
        {"<head><meta name=\"robots\" content=\"noindex\">", false}, // head never closed
        {"", false},
    };
    for (const auto& [page, expected] : cases) EXPECT_EQ(IsNoIndexPage(page), expected) << page;
}

TEST(AreaLinks, ReadsHrefOfEveryAreaTag) {
    // Each <area> tag closed by '>' gives the href of its value, with tag and attribute names in
    // any case and the value double-quoted or bare. An area without href adds nothing, and the
    // last tag, which has no '>', is dropped.
    const std::string page = "<map name=m><AREA shape=rect HREF=\"/one.html\" alt=x>"
                             "<area href=two.html alt=y>"
                             "<area alt=z href=three.html>"
                             "<area alt=none>"
                             "<area href=\"Four.HTML\"></map>"
                             "<area href=\"never-closed.html\"";
    EXPECT_EQ(AreaLinks(page), (std::vector<std::string>{"/one.html", "two.html", "three.html", "Four.HTML"}));
    EXPECT_TRUE(AreaLinks("<p>no maps</p>").empty());
}

TEST(AreaLinks, HostilePagesStayLinear) {
    std::string page;
    // Every repeated "<area" shares the single '>' at the end, yet each one must yield a link, and
    // the scan must stay linear in the page length.
    for (int i = 0; i < 100000; ++i) page += "<area href=";
    page += " >";
    const auto links = AreaLinks(page);
    EXPECT_EQ(links.size(), 100000u);
    // Without spaces every link would run to the one late ">".
    std::string unspaced;
    // A tab separates attributes too; the page has no space for an unquoted value to stop at.
    // Every link is bounded by kMaxAreaLinkBytes, and the last one is just "x".
    for (int i = 0; i < 100000; ++i) unspaced += "<area\thref=x";
    const auto capped = AreaLinks(unspaced + ">");
    EXPECT_FALSE(capped.empty());
    for (const auto& link : capped) EXPECT_LE(link.size(), kMaxAreaLinkBytes);
    EXPECT_EQ(capped.back(), "x");
    std::string quotes;
    for (int i = 0; i < 100000; ++i) quotes += "<area href=\"";
    // A hundred thousand unmatched double quotes must not make AreaLinks throw.
    EXPECT_NO_THROW(AreaLinks(quotes + ">"));
}
