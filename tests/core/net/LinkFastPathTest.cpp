// The string-only shortcut for plain links must give exactly what libcurl's
// URL API gives; it is checked here against the URL API on every pair of a
// wide set of bases and links.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "net/LinkFastPath.h"
#include "net/UrlParts.h"

namespace varnolt {
namespace {

// Base forms: no path, default and zero-led ports, query and fragment in the base, dot segments,
// escapes, userinfo, IPv6, upper case, short, hex and octal IPv4 hosts, a trailing dot, an
// underscore and an IDNA host. Each base is paired with every link in kLinks.
const std::vector<std::string> kBases = {
    "http://host.test/",
    "http://host.test",
    "https://host.test/a/b/page.html",
    "http://host.test:8080/a/b/",
    "http://127.0.0.1:43211/s01/t02/article-0005.html",
    "http://127.0.0.1/x",
    "http://host.test:80/dir/file",
    "https://host.test:443/dir/file",
    "http://host.test/a/b/page.html?q=1",
    "http://host.test/a/b/page.html?q=a/b/../c",
    "http://host.test/a/b/page.html#frag",
    "https://host.test/a/b#/page.html?q=1#top",
    "https://host.test/a/b#x?y",
    "http://host.test/a/./b/../c.html",
    "http://host.test/caf%C3%A9/x%20y.html",
    "http://host.test/a:b/c",
    "http://user:pw@host.test/a/b",
    "http://[::1]:8080/a/b",
    "http://HOST.test/A/B",
    "HTTP://host.test/a/",
    "http://127.1/a/",
    "http://0x7f.0.0.1/a/",
    "http://010.0.0.1/a/",
    "http://host.test./a/",
    "http://host.test:080/a/",
    "http://host_name.test/a/",
    "http://xn--caf-dma.test/a/",
};

// Link forms: dot segments that climb past the root, rooted and network-path links, queries and
// fragments, the empty link and one wrapped in blanks, raw and escaped odd bytes, colons that may
// read as a scheme, absolute URLs with odd hosts and ports, and other schemes.
const std::vector<std::string> kLinks = {
    "x.html",
    "sub/x.html",
    "./x.html",
    "../x.html",
    "../../x.html",
    "../../../../../x.html",
    "a/./b/../c.html",
    "a/b/..",
    "a/b/.",
    ".",
    "..",
    "./",
    "../",
    "x/..y/...z/.w",
    "/",
    "/x",
    "/x/",
    "/a/../b",
    "/../x",
    "/./x",
    "/a//b",
    "//other.test/x",
    "x.html?a=1&b=2",
    "x.html?a=../b",
    "x.html?a=/./b",
    "x.html?",
    "x.html?a=1?b",
    "/x?q=a%20b",
    "x.html#top",
    "x.html?a=1#top",
    "/x#a#b",
    "#top",
    "?p=2",
    "",
    "  /spaced.html\n",
    "a b.html",
    "caf\xC3\xA9.html",
    "100%.html",
    "x%2e%2e/y",
    "%2e%2e/y",
    "a:b.html",
    "1a:b",
    "/wiki/File:x.png",
    "x.html;p=1",
    "~user/(x)*!$'+,=@.html",
    "x\\y.html",
    "x<y>.html",
    "x\"y.html",
    "x{y}|^`.html",
    "http://other.test/x",
    "http://other.test",
    "http://other.test?q=1",
    "http://other.test#f",
    "https://other.test:8443/a/../b",
    "http://other.test:80/x",
    "http://other.test:0/x",
    "http://other.test:65536/x",
    "http://other.test:/x",
    "http://OTHER.test/x",
    "HTTP://other.test/x",
    "Http://other.test/x",
    "http://user@other.test/x",
    "http://user:pw@other.test/x",
    "http://[::1]/x",
    "http://[2001:db8::1]:8080/x",
    "http://127.0.0.1/x",
    "http://127.1/x",
    "http://192.168.0.256/x",
    "http://0x7f000001/x",
    "http://1.2.3.4.5/x",
    "http://other..test/x",
    "http://-other.test/x",
    "http://other.test./x",
    "http://other.test/a:b",
    "http://other.test/%7Euser",
    "http:x.html",
    "http:/x.html",
    "http:///x.html",
    "https://",
    "mailto:me@host.test",
    "javascript:void(0)",
    "ftp://host.test/x",
};

// Every base/link pair resolves the same with and without the shortcut, and
// the shortcut never answers differently from the URL API.
TEST(LinkFastPathTest, AgreesWithTheUrlApi) {
    for (const std::string& base : kBases) {
        // The base is read once and reused for every link, as a resolver holding one base would
        // do.
        FastBase fast = ReadFastBase(base);
        LinkResolver resolver(base);
        for (const std::string& link : kLinks) {
            SCOPED_TRACE("base " + base + " link " + link);
            // The URL API's answer is the reference; std::nullopt means it gave no URL, and both
            // Resolve and ResolveLink must then give std::nullopt too.
            std::optional<std::string> expected = ResolveLinkWithURLAPI(base, link);
            EXPECT_EQ(resolver.Resolve(link), expected);
            EXPECT_EQ(ResolveLink(base, link), expected);
            // FastResolve is only ever fed links that need no cleaning: those with no blank, line
            // end or colon, and raw http(s) URLs. A false return means the shortcut declined and
            // nothing is checked; only an answer it does give must equal the URL API's.
            std::string out;
            // Resolve cleans links first; these table links mostly need no cleaning.
            if (link.find_first_of(" \n") == std::string::npos && link.find(':') == std::string::npos &&
                FastResolve(fast, link, out)) {
                EXPECT_EQ(std::optional<std::string>(out), expected);
            }
            // Absolute http(s) links hold a colon and so never pass the first filter; they are
            // tried raw here.
            if ((link.rfind("http://", 0) == 0 || link.rfind("https://", 0) == 0) && FastResolve(fast, link, out)) {
                EXPECT_EQ(std::optional<std::string>(out), expected);
            }
        }
    }
}

// Every field is compared even when ok is false, so a refused split must leave scheme, host, port,
// path and query as the URL API leaves them.
void ExpectSameParts(const std::string& url) {
    SCOPED_TRACE(url);
    const UrlParts fast = SplitURL(url);
    const UrlParts api = SplitURLWithURLAPI(url);
    EXPECT_EQ(fast.ok, api.ok);
    EXPECT_EQ(fast.scheme, api.scheme);
    EXPECT_EQ(fast.host, api.host);
    // UrlHost is held to the URL API's host only for URLs the API accepts; for a refused URL its
    // result is not checked.
    if (api.ok) {
        EXPECT_EQ(UrlHost(url), api.host);
    }
    EXPECT_EQ(fast.port, api.port);
    EXPECT_EQ(fast.path, api.path);
    EXPECT_EQ(fast.hasQuery, api.hasQuery);
    EXPECT_EQ(fast.query, api.query);
}

// Splitting gives the URL API's parts for every base, every URL resolved
// from the table, and a few odd forms.
TEST(LinkFastPathTest, SplitsURLsAsTheUrlApiDoes) {
    // Besides the bases, every URL that ResolveLink produces from the table is split; pairs with
    // no resolution are skipped.
    for (const std::string& base : kBases) {
        ExpectSameParts(base);
        for (const std::string& link : kLinks) {
            if (auto url = ResolveLink(base, link)) ExpectSameParts(*url);
        }
    }
    // These cover an empty query, a second '?' in the query, default ports, an escaped slash
    // beside a colon, a query right after the host, a blank in the path, a bare fragment, a port
    // above 65535, another scheme, a non-URL and the empty string.
    for (const char* url : {"http://h.test/x?", "http://h.test/p?a?b", "http://h.test:80/", "https://h.test:443",
                            "http://h.test/a%2Fb:c", "http://h.test?q=1", "http://h.test/a b", "http://h.test/#x",
                            "http://h.test:99999/", "mailto:me@h.test", "not a url", ""}) {
        ExpectSameParts(url);
    }
}

// The forms a typical site uses are resolved without the URL API.
TEST(LinkFastPathTest, TakesTheCommonForms) {
    // Unlike the table test, FastResolve must accept every pair here (ASSERT_TRUE), so these forms
    // never fall back to the URL API.
    struct Case {
        const char* base;
        const char* link;
        const char* expected;
    };
    for (Case c : {
             Case{"http://127.0.0.1:8080/s/t/a.html", "b.html", "http://127.0.0.1:8080/s/t/b.html"},
             Case{"http://127.0.0.1:8080/s/t/a.html", "../u/", "http://127.0.0.1:8080/s/u/"},
             Case{"http://127.0.0.1:8080/s/t/a.html", "/", "http://127.0.0.1:8080/"},
             Case{"http://127.0.0.1:8080/s/t/a.html", "/s/?page=2", "http://127.0.0.1:8080/s/?page=2"},
             // The second page of a listing, itself asked with a query.
             Case{"http://127.0.0.1:8080/s/t/?page=2", "a.html", "http://127.0.0.1:8080/s/t/a.html"},
             Case{"http://127.0.0.1:8080/s/t/?page=2", "../", "http://127.0.0.1:8080/s/"},
             Case{"http://127.0.0.1:8080/s/t/?page=2", "/s/t/?page=3", "http://127.0.0.1:8080/s/t/?page=3"},
             Case{"https://www.host.test/a/b.html#part", "c.html", "https://www.host.test/a/c.html"},
             Case{"https://www.host.test/", "x.html#part", "https://www.host.test/x.html"},
             Case{"https://www.host.test/", "http://other.test/about.html", "http://other.test/about.html"},
             Case{"https://www.host.test/", "https://other.test", "https://other.test/"},
         }) {
        SCOPED_TRACE(std::string(c.base) + " + " + c.link);
        FastBase fast = ReadFastBase(c.base);
        // Each of these bases must be taken by the shortcut at all, or no link against it could
        // be.
        ASSERT_TRUE(fast.usable);
        std::string out;
        ASSERT_TRUE(FastResolve(fast, c.link, out));
        EXPECT_EQ(out, c.expected);
        // The expected string is also checked against the URL API, so a wrong row in this table
        // fails instead of passing unnoticed.
        EXPECT_EQ(ResolveLinkWithURLAPI(c.base, c.link), std::optional<std::string>(c.expected));
    }
}

} // namespace
} // namespace varnolt
