// One spelling for URLs that differ only in percent-encoding.
#include <gtest/gtest.h>

#include <string>

#include "text/UrlText.h"

namespace varnolt {
namespace {

// Escapes of letters, digits, '-', '.', '_' and '~' are decoded. Any other escape keeps its form
// with upper-case hex digits, and a '%' not followed by two hex digits is copied as it is. So in
// "%%41" the first '%' stays and "%41" becomes 'A'.
TEST(NormalizeEscapesTest, DecodesUnreservedAndUpperCasesTheRest) {
    struct Case {
        const char* url;
        const char* expected;
    };
    for (Case c : {
             Case{"http://h/%61.html", "http://h/a.html"},
             Case{"http://h/%7euser/%7E", "http://h/~user/~"},
             Case{"http://h/%41%5a%30%39%2D%2E%5F", "http://h/AZ09-._"},
             Case{"http://h/a%2fb?x=%3d&y=%c3%a9", "http://h/a%2Fb?x=%3D&y=%C3%A9"},
             Case{"http://h/100%", "http://h/100%"},
             Case{"http://h/%zz%4", "http://h/%zz%4"},
             Case{"http://h/%%41", "http://h/%A"},
             Case{"http://h/plain.html", "http://h/plain.html"},
         }) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(NormalizeEscapes(c.url), c.expected);
        // HasEscapesToNormalize must agree with NormalizeEscapes: it is true exactly when
        // normalizing would change the text.
        EXPECT_EQ(HasEscapesToNormalize(c.url), std::string(c.url) != c.expected);
    }
}

TEST(NormalizeEscapesTest, ImageMapLinksResolveToTheSameSpelling) {
    // Both the link and the base come out normalized, so rooted, relative and absolute links, and
    // a base holding an escape, all get one spelling.
    const std::string base = "http://host/a/page.html";
    EXPECT_EQ(ResolveURL("/%61.html", base), ResolveURL("/a.html", base));
    EXPECT_EQ(ResolveURL("%7Eme/x.html", base), "http://host/a/~me/x.html");
    EXPECT_EQ(ResolveURL("http://host/%7e?q=%2f", base), "http://host/~?q=%2F");
    EXPECT_EQ(ResolveURL("c.html", "http://host/%7ea/p.html"), "http://host/~a/c.html");
}

} // namespace
} // namespace varnolt
