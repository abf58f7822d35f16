/*
 * Feeds FileUrlPath a table of paths and compares each result byte for byte. It then checks that
 * the result is valid UTF-8 even when the input bytes were not.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/FileUrlPath.h"
#include "text/Utf8.h"

using namespace varnolt;

TEST(FileUrlPath, EncodesWhatWouldChangeTheAddressOrBreakALine) {
    struct Case {
        std::string path;
        std::string expected;
    };
    // Escaping works per byte: each byte of a cut, invalid or unwanted sequence becomes its own
    // %XX and the characters around it are copied. A literal '%' is escaped too, so an existing
    // '%41' in a file name cannot later be read as an escape.
    const Case cases[] = {
        {"docs/a.html", "docs/a.html"},
        {"a b/c-d_e~f!$&'()*+,;=@:.html", "a b/c-d_e~f!$&'()*+,;=@:.html"}, // as today
        {"caf\xC3\xA9/\xE6\x97\xA5.html", "caf\xC3\xA9/\xE6\x97\xA5.html"}, // UTF-8 stays
        {"caf\xE9.html", "caf%E9.html"},                                    // Latin-1
        {"\xC3(\xA9\xC3", "%C3(%A9%C3"},                                    // cut sequences
        {"\xC0\xAF\xED\xA0\x80.html", "%C0%AF%ED%A0%80.html"},              // overlong, surrogate
        {"\xEF\xBF\xBE\xEF\xBF\xBD", "%EF%BF%BE\xEF\xBF\xBD"},              // U+FFFE; U+FFFD stays
        {"two\nlines\r.html", "two%0Alines%0D.html"},
        {"tab\t\x01\x1F\x7F", "tab%09%01%1F%7F"},
        {"c1\xC2\x85\xC2\xA0", "c1%C2%85\xC2\xA0"}, // NEL encoded, NBSP not
        {"q?x=1#top.html", "q%3Fx=1%23top.html"},
        {"%41.html", "%2541.html"},
        {"back\\slash.html", "back%5Cslash.html"},
        {"", ""},
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE attaches the input path to any failure below, since the loop alone would
        // not show which case failed.
        SCOPED_TRACE(c.path);
        const std::string url = FileUrlPath(c.path);
        EXPECT_EQ(url, c.expected);
        // Output validity is checked on every case, including those whose input was not UTF-8.
        EXPECT_TRUE(IsValidUtf8(url));
    }
}
