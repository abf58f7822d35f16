/*
 * Checks that UrlKey gives one string for many spellings of an address. The scheme and host are
 * lowercased while path case is kept, a port is dropped only when it is the scheme's default, an
 * empty path becomes "/", "%7e" is decoded while "%2f" is only uppercased, and the fragment is
 * removed.
 */
#include "net/UrlKey.h"

#include <gtest/gtest.h>

namespace varnolt {
namespace {

TEST(UrlKeyTest, SpellingsOfOnePageGiveOneKey) {
    struct Case {
        const char* url;
        const char* key;
    };
    const Case cases[] = {
        {"HTTP://WWW.Example.COM/Path/A.html", "http://www.example.com/Path/A.html"},
        {"http://example.com", "http://example.com/"},
        {"http://example.com?q=1", "http://example.com/?q=1"},
        {"http://example.com:80/a", "http://example.com/a"},
        {"https://example.com:443/a", "https://example.com/a"},
        {"http://example.com:8080/a", "http://example.com:8080/a"},
        {"https://example.com:80/a", "https://example.com:80/a"},
        {"http://example.com/a%7eb%2fc#part", "http://example.com/a~b%2Fc"},
        {"ftp://example.com/A#x", "ftp://example.com/A"},
    };
    for (const Case& c : cases) EXPECT_EQ(UrlKey(c.url), c.key) << c.url;
}

} // namespace
} // namespace varnolt
