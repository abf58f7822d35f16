/*
 * Table-driven tests for four text helpers: XML escaping that also repairs bad UTF-8, HTML
 * escaping that keeps existing character references, URI escaping and W3C date checking. Each case
 * pairs an input with its exact expected output, and the XML cases also check the predicted
 * escaped size.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "generate/HtmlEscape.h"
#include "generate/UriEscape.h"
#include "generate/W3cDate.h"
#include "generate/XmlEscape.h"

namespace varnolt {
namespace {

using Cases = std::vector<std::pair<std::string, std::string>>;

TEST(XmlEscape, MarkupIsEscapedAndForbiddenCharactersLeaveWellFormedUtf8) {
    // Tab, LF and CR pass through while NUL and BEL are dropped; each rejected byte gets its own
    // replacement sequence, so a two-byte overlong input yields two, a three-byte one three and a
    // four-byte one four.
    const Cases cases = {
        {"plain text", "plain text"},
        {"a&b<c>d\"e'f", "a&amp;b&lt;c&gt;d&quot;e&apos;f"},
        {"]]>", "]]&gt;"},
        {"tab\tlf\ncr\r", "tab\tlf\ncr\r"},
        {std::string("nul\0bell\x07", 9), "nulbell"},
        {"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"},
        {"\xef\xbf\xbe\xef\xbf\xbf", ""},                         // U+FFFE, U+FFFF
        {"\xff", "\xef\xbf\xbd"},                                 // stray byte
        {"\xc3", "\xef\xbf\xbd"},                                 // cut sequence
        {"\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},                 // overlong
        {"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"}, // surrogate
        {"\xf4\x90\x80\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(XmlEscaped(in), out) << in;
        // The size function must agree with the escaped length for every case, including dropped
        // and replaced bytes.
        EXPECT_EQ(XmlEscapedSize(in), out.size()) << in;
    }
}

TEST(HtmlEscape, MarkupIsEscapedButExistingReferencesAreKept) {
    // A bare & is escaped; it is kept only when it starts a complete named, decimal or hex
    // reference ending in ';', so "&#;", "&#x;", "&;" and "&1a;" are escaped, and a single quote
    // becomes &#39;.
    const Cases cases = {
        {"Plain title", "Plain title"},
        {"<script>alert('x')</script>", "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"},
        {"\"><img src=x onerror=y>", "&quot;&gt;&lt;img src=x onerror=y&gt;"},
        {"AT&amp;T &eacute; &#233; &#xE9;", "AT&amp;T &eacute; &#233; &#xE9;"},
        {"Tom & Jerry", "Tom &amp; Jerry"},
        {"a&b=1&c", "a&amp;b=1&amp;c"},
        {"&#; &#x; &; &1a;", "&amp;#; &amp;#x; &amp;; &amp;1a;"},
        {"trailing &", "trailing &amp;"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(HtmlEscaped(in), out) << in;
}

TEST(UriEscape, OnlyWhatAUriCannotHoldIsEncoded) {
    // Characters legal in a URI pass through, brackets are kept in the host but encoded in the
    // path, valid %XX stays, and a '%' without two hex digits after it becomes %25.
    const Cases cases = {
        {"http://www.example.com/a/b.html?x=1&y=(2)*!$,;=:@~", "http://www.example.com/a/b.html?x=1&y=(2)*!$,;=:@~"},
        {"http://[2001:db8::1]/p[1]", "http://[2001:db8::1]/p%5B1%5D"},
        {"http://x.com/{a}|b\\c^d`e", "http://x.com/%7Ba%7D%7Cb%5Cc%5Ed%60e"},
        {"http://x.com/%41%zz%4", "http://x.com/%41%25zz%254"},
        {"relative/page name.html", "relative/page%20name.html"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(UriEscaped(in), out) << in;
}

TEST(W3cDate, AcceptsTheProtocolsDateForms) {
    // Dates must exist on the calendar: 2000 is a leap year, 1900 and 2023 are not. A time without
    // seconds needs a zone, hours stop at 23, an offset needs hh:mm, and a decimal point needs
    // digits.
    for (const char* good : {"2024-01-15", "2024-02-29", "2000-02-29", "2024-01-15T10:20:30Z", "2024-01-15T10:20:30",
                             "2024-01-15T10:20:30.25+01:00", "2024-01-15T10:20-05:00"})
        EXPECT_TRUE(IsW3cDate(good)) << good;
    for (const char* bad : {"", "2024", "2024-1-15", "2023-02-29", "1900-02-29", "2024-13-01", "2024-00-10",
                            "2024-04-31", "15/01/2024", "2024-01-15 10:20:30", "2024-01-15T10:20",
                            "2024-01-15T24:00:00", "2024-01-15T10:20:30+1", "2024-01-15x", "2024-01-15T10:20:30."})
        EXPECT_FALSE(IsW3cDate(bad)) << bad;
}

} // namespace
} // namespace varnolt
