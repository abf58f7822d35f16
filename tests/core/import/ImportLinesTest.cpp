// The line parsers of the import formats, each on a table of lines written
// by hand from the formats' descriptions.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "import/AccessLogLine.h"
#include "import/CdxLine.h"
#include "import/JsonFields.h"
#include "import/SiteScope.h"
#include "import/UrlListLine.h"

namespace varnolt {
namespace {

using Kind = ImportEntry::Kind;

// The expected outcome of parsing one line; url and date default to empty, so a case that is not a
// page needs only its line and kind.
struct LineCase {
    const char* line;
    Kind kind;
    const char* url = "";
    const char* date = "";
};

// Compares kind, url and date in turn; when the kind differs, the entry's reason text is printed
// if its reason holds a TextId.
void ExpectEntry(const ImportEntry& e, const LineCase& c) {
    SCOPED_TRACE(c.line);
    const auto* reason = std::get_if<TextId>(&e.reason);
    EXPECT_EQ(e.kind, c.kind) << (reason ? reason->source : "");
    EXPECT_EQ(e.url, c.url);
    EXPECT_EQ(e.date, c.date);
    // A line the reader cannot read says why, in a text of its own.
    if (e.kind == Kind::Bad) {
        // ASSERT here leaves only ExpectEntry, so the remaining cases still run.
        ASSERT_TRUE(reason);
        EXPECT_FALSE(reason->Empty());
    }
}

TEST(AccessLogLineTest, CommonAndCombinedLinesGiveTheSuccessfulGetRequests) {
    const std::vector<LineCase> cases = {
        // Common format, then combined (referer and agent), both 200.
        {R"(127.0.0.1 - frank [10/Oct/2000:13:55:36 -0700] "GET /apache_pb.gif HTTP/1.0" 200 2326)", Kind::Page,
         "/apache_pb.gif"},
        {R"(203.0.113.9 - - [01/Feb/2024:08:00:01 +0000] "GET /docs/a.html?x=1&y=2 HTTP/1.1" 200 512 )"
         R"~("https://www.example.com/" "Mozilla/5.0 (X11; Linux x86_64)")~",
         Kind::Page, "/docs/a.html?x=1&y=2"},
        // 304: the visitor's copy is still good, the page exists.
        {R"(203.0.113.9 - - [01/Feb/2024:08:00:02 +0000] "GET /b.html HTTP/1.1" 304 0 "-" "curl/8")", Kind::Page,
         "/b.html"},
        // A request through a proxy names the whole URL.
        {R"(10.0.0.1 - - [01/Feb/2024:08:00:03 +0000] "GET http://www.example.com/c.html HTTP/1.1" 200 5)", Kind::Page,
         "http://www.example.com/c.html"},
        // A quote inside the request, escaped by the server.
        {R"(10.0.0.1 - - [01/Feb/2024:08:00:03 +0000] "GET /q\"x.html HTTP/1.1" 200 5 "-" "a \"quoted\" agent")",
         Kind::Page, R"(/q\"x.html)"},
        // Other methods and statuses.
        {R"(10.0.0.1 - - [01/Feb/2024:08:00:04 +0000] "POST /form.php HTTP/1.1" 200 5)", Kind::NotSuccessful},
        {R"(10.0.0.1 - - [01/Feb/2024:08:00:04 +0000] "HEAD /a.html HTTP/1.1" 200 0)", Kind::NotSuccessful},
        {R"(10.0.0.1 - - [01/Feb/2024:08:00:05 +0000] "GET /gone.html HTTP/1.1" 404 153)", Kind::NotSuccessful},
        {R"(10.0.0.1 - - [01/Feb/2024:08:00:05 +0000] "GET /old HTTP/1.1" 301 0)", Kind::NotSuccessful},
        {R"(10.0.0.1 - - [01/Feb/2024:08:00:05 +0000] "-" 400 0 "-" "-")", Kind::NotSuccessful},
        {R"(10.0.0.1 - - [01/Feb/2024:08:00:05 +0000] "GET * HTTP/1.1" 200 0)", Kind::NotSuccessful},
        // Virtual-host form: another host is another site.
        {R"(www.example.com:443 10.0.0.1 - - [01/Feb/2024:08:00:06 +0000] "GET /v.html HTTP/1.1" 200 9 "-" "-")",
         Kind::Page, "/v.html"},
        {R"(blog.example.com:80 10.0.0.1 - - [01/Feb/2024:08:00:06 +0000] "GET /v.html HTTP/1.1" 200 9 "-" "-")",
         Kind::OtherSite},
        // Blank, then broken lines.
        {"   ", Kind::Skip},
        {"http://www.example.com/a.html", Kind::Bad},
        {R"(10.0.0.1 - - [yesterday] "GET /a.html HTTP/1.1" 200 5)", Kind::Bad},
        {R"(10.0.0.1 - - [01/Feb/2024:08:00:05 +0000] "GET /a.html HTTP/1.1)", Kind::Bad},
        {R"(10.0.0.1 - - [01/Feb/2024:08:00:05 +0000] "GET /a.html HTTP/1.1" OK 5)", Kind::Bad},
        {R"(10.0.0.1 [01/Feb/2024:08:00:05 +0000] "GET /a.html HTTP/1.1" 200 5)", Kind::Bad},
        {R"(10.0.0.1 - - [01/Feb/2024:08:00:05 +0000] GET /a.html HTTP/1.1 200 5)", Kind::Bad},
    };
    // The second argument is the site host that the virtual-host field is compared with.
    for (const LineCase& c : cases) ExpectEntry(ParseAccessLogLine(c.line, "www.example.com"), c);
}

// Beyond the header, HTML captures (text/html with a charset, and xhtml) with status 200 become
// pages dated by the first eight digits of the timestamp, such as 20240102030405 giving
// 2024-01-02. Images are not HTML; 404, 301 and revisits are not successful; and short lines,
// dashed timestamps or a month of 13 are bad.
TEST(CdxLineTest, HeritrixStyleCdxKeepsHtmlCapturesWithStatus200) {
    // The classic header names each column; this one is what Heritrix and
    // the Wayback tools write (N b a m s k r M S V g).
    CdxLineParser cdx;
    const std::vector<LineCase> cases = {
        {" CDX N b a m s k r M S V g", Kind::Skip},
        {"com,example)/ 20240102030405 http://www.example.com/ text/html 200 "
         "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA - - 1043 0 crawl-00001.warc.gz",
         Kind::Page, "http://www.example.com/", "2024-01-02"},
        {"com,example)/about.html 20231231235959 http://www.example.com/about.html text/html;charset=utf-8 200 "
         "BBBB - - 900 1043 crawl-00001.warc.gz",
         Kind::Page, "http://www.example.com/about.html", "2023-12-31"},
        {"com,example)/x.xhtml 20231231235959 http://www.example.com/x.xhtml application/xhtml+xml 200 C - - 9 9 f",
         Kind::Page, "http://www.example.com/x.xhtml", "2023-12-31"},
        {"com,example)/logo.png 20240102030406 http://www.example.com/logo.png image/png 200 D - - 9 9 f",
         Kind::NotHtml},
        {"com,example)/gone 20240102030407 http://www.example.com/gone text/html 404 E - - 9 9 f", Kind::NotSuccessful},
        {"com,example)/old 20240102030408 http://www.example.com/old text/html 301 F http://www.example.com/new 9 9 f",
         Kind::NotSuccessful},
        {"com,example)/ 20240202030405 http://www.example.com/ warc/revisit - G - - 9 9 f", Kind::NotSuccessful},
        {"com,example)/short 20240102030409 http://www.example.com/short", Kind::Bad},
        {"com,example)/t 2024-01-02 http://www.example.com/t text/html 200 H - - 9 9 f", Kind::Bad},
        {"com,example)/m 20241302030405 http://www.example.com/m text/html 200 H - - 9 9 f", Kind::Bad},
    };
    for (const LineCase& c : cases) ExpectEntry(cdx.Parse(c.line), c);
    // HeaderSeen reports that the header line was taken.
    EXPECT_TRUE(cdx.HeaderSeen());

    // Another column order, as the header says; and one that lacks a column.
    CdxLineParser reordered;
    // "a b s m" means url, timestamp, status, mime, so the next line is read in that order.
    ExpectEntry(reordered.Parse(" CDX a b s m"), {"", Kind::Skip});
    ExpectEntry(reordered.Parse("http://example.org/p 20200101000000 200 text/html"),
                {"", Kind::Page, "http://example.org/p", "2020-01-01"});
    CdxLineParser lacking;
    // A header without the mime and status columns is bad, and so is the line read after it.
    EXPECT_EQ(lacking.Parse(" CDX N b a k").kind, Kind::Bad);
    EXPECT_EQ(lacking.Parse("com,example)/ 20240102030405 http://www.example.com/ X").kind, Kind::Bad);

    // Without a header the common order is taken.
    CdxLineParser headless;
    ExpectEntry(headless.Parse("com,example)/ 20240102030405 http://www.example.com/ text/html 200 - - 1 2 f"),
                {"", Kind::Page, "http://www.example.com/", "2024-01-02"});
}

// CDXJ: lines starting with '!' are skipped, and after the key and timestamp comes a JSON object.
// It holds url, mime and status, where the status may be a string or a number. An eight-digit
// timestamp is enough for a date. A revisit without status is not successful; a missing url, an
// unclosed object or text after the object is bad.
TEST(CdxLineTest, CdxjLinesReadTheirJsonBlock) {
    CdxLineParser cdx;
    const std::vector<LineCase> cases = {
        {"!OpenWayback-CDXJ 1.0", Kind::Skip},
        {R"(!meta {"crawl": "example"})", Kind::Skip},
        {R"(com,example)/ 20240102030405 {"url": "https://www.example.com/", "mime": "text/html", "status": "200", )"
         R"("digest": "sha1:AAAA", "length": "1043", "offset": "0", "filename": "c.warc.gz"})",
         Kind::Page, "https://www.example.com/", "2024-01-02"},
        // A number for the status, escapes in the URL, nested values passed over.
        {R"(com,example)/s?a=1&b=2 20240102 {"status": 200, "url": "https://www.example.com/s?a=1\u0026b=2", )"
         R"("mime": "text/html; charset=UTF-8", "extra": {"k": [1, 2, {"z": null}]}})",
         Kind::Page, "https://www.example.com/s?a=1&b=2", "2024-01-02"},
        {R"(com,example)/i.png 20240102030405 {"url": "https://www.example.com/i.png", "mime": "image/png", )"
         R"("status": "200"})",
         Kind::NotHtml},
        {R"(com,example)/r 20240102030405 {"url": "https://www.example.com/r", "mime": "warc/revisit"})",
         Kind::NotSuccessful},
        {R"(com,example)/b 20240102030405 {"mime": "text/html", "status": "200"})", Kind::Bad},
        {R"(com,example)/j 20240102030405 {"url": "https://www.example.com/j", "mime": "text/html")", Kind::Bad},
        {R"(com,example)/j 20240102030405 {"url": "https://www.example.com/j"} trailing)", Kind::Bad},
    };
    for (const LineCase& c : cases) ExpectEntry(cdx.Parse(c.line), c);
}

TEST(JsonFieldsTest, ReadsWantedMembersAndRefusesMalformedObjects) {
    std::string url;
    std::string status;
    // Each field names a member and the string it fills; found tells whether a usable value was
    // read.
    std::array<JsonField, 2> fields{JsonField{"url", &url}, JsonField{"status", &status}};
    ASSERT_TRUE(ReadJsonFields(
        R"( {"a":[1,-2.5e3,true,false,null,"x"],"url":"caf\u00e9 \ud83d\ude00\/\"","status":null} )", fields));
    EXPECT_TRUE(fields[0].found);
    // The surrogate pair decodes to one four-byte UTF-8 character and the escaped slash becomes
    // '/'.
    EXPECT_EQ(url, "caf\xC3\xA9 \xF0\x9F\x98\x80/\"");
    EXPECT_FALSE(fields[1].found);
    // Refused: empty text, a non-object, an unclosed object, a missing colon, a malformed number,
    // text after the object, a raw tab in a string, an unknown escape, a misspelled literal and a
    // trailing comma. The "x" line joins the literal before it, giving {"a":"b"}x.
    for (const char* bad : {"", "[]", "{", R"({"a" 1})", R"({"a":01x})",
                            R"({"a":"b"})"
                            "x",
                            "{\"a\":\"tab\tin string\"}", R"({"a":"\q"})", R"({"a":tru})", R"({"a":1,})"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ReadJsonFields(bad, fields));
    }
    // Deep nesting is refused, not followed.
    EXPECT_FALSE(ReadJsonFields("{\"a\":" + std::string(100, '[') + std::string(100, ']') + "}", fields));
}

// Surrounding spaces and tabs are trimmed and the scheme's case is kept; an absolute path is a
// page. A blank line or a '#' line is skipped; two URLs on a line, an ftp URL, a name with no
// scheme and a protocol-relative address are bad.
TEST(UrlListLineTest, OneUrlOrPathALine) {
    const std::vector<LineCase> cases = {
        {"http://www.example.com/a.html", Kind::Page, "http://www.example.com/a.html"},
        {" \tHTTPS://www.example.com/b.html  ", Kind::Page, "HTTPS://www.example.com/b.html"},
        {"/c.html", Kind::Page, "/c.html"},
        {"", Kind::Skip},
        {"# exported 2024-01-01", Kind::Skip},
        {"http://www.example.com/a.html http://www.example.com/b.html", Kind::Bad},
        {"ftp://ftp.example.com/file.html", Kind::Bad},
        {"www.example.com/a.html", Kind::Bad},
        {"//www.example.com/a.html", Kind::Bad},
    };
    for (const LineCase& c : cases) ExpectEntry(ParseUrlListLine(c.line), c);
}

// Place resolves input against the prefix. It adds paths to the prefix's site, takes the prefix's
// scheme, lowercases the host, drops the fragment and the port 80, and turns an empty path into
// "/". Another host or port, or a path outside the prefix path, is outside; "/blog" without its
// slash is outside "/blog/". A mailto address, user info or an empty host is not a URL. An empty
// prefix places any absolute http or https URL, keeping the path's case, but cannot place a bare
// path.
TEST(SiteScopeTest, KeepsThePagesOfThePrefixUnderItsSchemeAndHost) {
    struct Case {
        const char* prefix;
        const char* input;
        SiteScope::Verdict verdict;
        const char* url;
    };
    using V = SiteScope::Verdict;
    for (const Case& c : {
             Case{"https://www.example.com/", "/a.html?x=1#top", V::Placed, "https://www.example.com/a.html?x=1"},
             Case{"https://www.example.com/", "http://WWW.Example.COM/b.html", V::Placed,
                  "https://www.example.com/b.html"},
             Case{"https://www.example.com/", "http://www.example.com:80", V::Placed, "https://www.example.com/"},
             Case{"https://www.example.com/", "https://www.example.com?q=1", V::Placed, "https://www.example.com/?q=1"},
             Case{"https://www.example.com/", "https://example.com/b.html", V::OutsidePrefix, ""},
             Case{"https://www.example.com/", "https://www.example.com:8443/b.html", V::OutsidePrefix, ""},
             Case{"http://localhost:8080/", "http://localhost:8080/b.html", V::Placed, "http://localhost:8080/b.html"},
             Case{"http://localhost:8080/", "http://localhost/b.html", V::OutsidePrefix, ""},
             Case{"https://www.example.com/blog/", "/blog/post.html", V::Placed,
                  "https://www.example.com/blog/post.html"},
             Case{"https://www.example.com/blog/", "/about.html", V::OutsidePrefix, ""},
             Case{"https://www.example.com/blog/", "https://www.example.com/blog", V::OutsidePrefix, ""},
             Case{"https://www.example.com/", "mailto:a@example.com", V::NotURL, ""},
             Case{"https://www.example.com/", "https://user@www.example.com/", V::NotURL, ""},
             Case{"https://www.example.com/", "https:///path", V::NotURL, ""},
             Case{"", "HTTP://Other.Example/x/Y.html", V::Placed, "http://other.example/x/Y.html"},
             Case{"", "https://other.example:8443", V::Placed, "https://other.example:8443/"},
             Case{"", "/a.html", V::NotURL, ""},
         }) {
        SCOPED_TRACE(std::string(c.prefix) + " + " + c.input);
        const SiteScope scope(c.prefix);
        // Every prefix in the table, the empty one included, must be valid.
        ASSERT_TRUE(scope.Valid());
        std::string out;
        EXPECT_EQ(scope.Place(c.input, &out), c.verdict);
        if (c.verdict == V::Placed) {
            EXPECT_EQ(out, c.url);
        }
    }
    // Only an http or https prefix with its scheme is valid.
    EXPECT_FALSE(SiteScope("ftp://www.example.com/").Valid());
    EXPECT_FALSE(SiteScope("www.example.com/").Valid());
    // The host is lowercased and comes without the port 443.
    EXPECT_EQ(SiteScope("https://WWW.Example.com:443/").Host(), "www.example.com");
}

} // namespace
} // namespace varnolt
