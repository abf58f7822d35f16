/*
 * Tests the rules that decide whether a collected URL is kept: its extension, the removal of a
 * default document name, the maximum length, and the ignore and extension lists that
 * AdmissionRules builds from project text. Most tests are tables of inputs and expected results
 * checked in a loop, with the input streamed into the failure message.
 */
#include <gtest/gtest.h>

#include <string>

#include "collect/AdmissionRules.h"

using namespace varnolt;

TEST(URLExtension, TakesTextAfterLastDotSlashOrBackslash) {
    // The extension is lower-cased and taken after any query is cut, so "page.PHP?id=4" gives
    // "php". With no dot in the last part it is the whole last part, as "about" and "p" show, and
    // it is empty when there is no separator at all.
    const std::pair<std::string, std::string> cases[] = {
        {"http://h/page.PHP?id=4", "php"},
        {"http://h/dir/", ""},
        {"http://h/about", "about"},
        {"C:\\site\\Index.HTML", "html"},
        {"http://h/a.b.c/file.tar.GZ", "gz"},
        {"http://h/p?x=1", "p"},
        {"noseparators", ""},
        {"http://h/ÉTÉ.HTML", "html"},
    };
    for (const auto& [url, expected] : cases) EXPECT_EQ(URLExtension(url), expected) << url;
}

TEST(DefaultDocuments, OnlyWholeKnownNamesAreRemoved) {
    ASSERT_EQ(DefaultDocumentNames().size(), 10u);
    EXPECT_EQ(DefaultDocumentNames().front(), "default.asp");
    EXPECT_EQ(DefaultDocumentNames().back(), "index.shtml");
    // A name is removed only when it is the whole last part after a slash, in any letter case. It
    // stays when a query follows it or no slash comes before it.
    const std::pair<std::string, std::string> cases[] = {
        {"http://h/index.html", "http://h/"},
        {"http://h/sub/Default.HTM", "http://h/sub/"},
        {"http://h/sub/default.aspx", "http://h/sub/default.aspx"},
        {"http://h/myindex.html", "http://h/myindex.html"},
        {"http://h/index.html?x=1", "http://h/index.html?x=1"},
        {"http://h/INDEX.SHTML", "http://h/"},
        {"index.html", "index.html"},
    };
    for (const auto& [url, expected] : cases) EXPECT_EQ(RemoveDefaultDocument(url), expected);
}

// Surrounding spaces and a minus sign are accepted. Empty text, trailing text, inner spaces, a
// lone minus and a value too large for the result are refused.
TEST(ParseMaxURLLength, NumbersOnly) {
    EXPECT_EQ(ParseMaxURLLength("100"), 100);
    EXPECT_EQ(ParseMaxURLLength(" 500 "), 500);
    EXPECT_EQ(ParseMaxURLLength("0"), 0);
    EXPECT_EQ(ParseMaxURLLength("-1"), -1);
    EXPECT_FALSE(ParseMaxURLLength(""));
    EXPECT_FALSE(ParseMaxURLLength("abc"));
    EXPECT_FALSE(ParseMaxURLLength("100abc"));
    EXPECT_FALSE(ParseMaxURLLength("12 34"));
    EXPECT_FALSE(ParseMaxURLLength("-"));
    EXPECT_FALSE(ParseMaxURLLength("99999999999999999999999"));
}

TEST(AdmissionRules, WorkingListsAreTrimmedAndSkipEmptyEntries) {
    // Ignore entries are split on CR LF or a lone LF and extensions on ";". Each entry is trimmed,
    // and blank ones are dropped.
    const AdmissionRules rules("*.php*sid=*\r\n  *posting.php?mode=*  \r\n\r\n   \r\nlf-only\nlast",
                               "html; htm; asp; php; pdf; doc; shtml; txt; ");
    EXPECT_EQ(rules.IgnoreList(), (std::vector<std::string>{"*.php*sid=*", "*posting.php?mode=*", "lf-only", "last"}));
    EXPECT_EQ(rules.ExtensionList(),
              (std::vector<std::string>{"html", "htm", "asp", "php", "pdf", "doc", "shtml", "txt"}));
    const AdmissionRules empty("", "");
    EXPECT_TRUE(empty.IgnoreList().empty());
    EXPECT_TRUE(empty.ExtensionList().empty());
    EXPECT_FALSE(empty.IsIgnored("http://h/x.html"));
    EXPECT_FALSE(empty.HasValidExtension("http://h/x.html"));
    // With no extensions, only the live check passes, and only for URLs whose last part has no
    // dot.
    EXPECT_TRUE(empty.HasValidLiveExtension("http://h/dir/"));
    EXPECT_TRUE(empty.HasValidLiveExtension("http://h/about"));
    EXPECT_FALSE(empty.HasValidLiveExtension("http://h/x.html"));
}

TEST(AdmissionRules, IgnoreAndExtensionRules) {
    // "php*" tests wildcard extensions, and "[" and "*[broken" test unclosed brackets taken
    // literally.
    const AdmissionRules rules("*.pdf\r\nhttp://h/Exact.html\r\n*private*\r\n*[broken", "html; php*; [");
    struct Case {
        const char* url;
        const char* ignoredBy; // nullptr: not ignored
        bool validExtension;
        bool validLive;
    };
    // Ignore entries match the whole URL regardless of case: the exact URL with a query is not
    // ignored, while "*private*" matches in upper case. A folder URL or an extension-less page
    // fails the extension list yet passes the live check.
    const Case cases[] = {
        {"http://h/docs/B.PDF", "*.pdf", false, false}, {"HTTP://H/EXACT.HTML", "http://h/Exact.html", true, true},
        {"http://h/exact.html?x", nullptr, true, true}, {"http://h/my/PRIVATE/x.html", "*private*", true, true},
        {"http://h/page.php3", nullptr, true, true},    {"http://h/page.php?id=1", nullptr, true, true},
        {"http://h/page.asp", nullptr, false, false},   {"http://h/folder/", nullptr, false, true},
        {"http://h/about", nullptr, false, true},       {"http://h/a[broken", "*[broken", false, true},
        {"http://h/x.[", nullptr, true, true}, // an unclosed "[" entry is a literal
    };
    for (const auto& c : cases) {
        // MatchingIgnore returns the entry that matched, or null.
        const std::string* hit = rules.MatchingIgnore(c.url);
        if (c.ignoredBy) {
            ASSERT_NE(hit, nullptr) << c.url;
            EXPECT_EQ(*hit, c.ignoredBy) << c.url;
        } else {
            EXPECT_EQ(hit, nullptr) << c.url;
        }
        EXPECT_EQ(rules.HasValidExtension(c.url), c.validExtension) << c.url;
        EXPECT_EQ(rules.HasValidLiveExtension(c.url), c.validLive) << c.url;
    }
}

TEST(AdmissionRules, LengthCountsCharacters) {
    const std::string url = "http://h/" + std::string(91, 'a'); // 100 characters
    EXPECT_TRUE(AdmissionRules::PassesLength(url, 100));
    EXPECT_FALSE(AdmissionRules::PassesLength(url + "b", 100));
    // Two-byte letters count once each.
    EXPECT_TRUE(AdmissionRules::PassesLength("http://h/" + std::string("\xC3\xA9\xC3\xA9"), 11));
    // A negative limit passes nothing.
    EXPECT_FALSE(AdmissionRules::PassesLength("http://h/x", -1));
    // Length is taken after the default document is removed.
    const std::string withDoc = "http://h/" + std::string(91, 'a') + "/index.html";
    // PassesLength measures the URL as given: 111 characters fail a limit of 101, while after
    // removing "index.html" 101 remain and pass.
    EXPECT_FALSE(AdmissionRules::PassesLength(withDoc, 101));
    EXPECT_TRUE(AdmissionRules::PassesLength(RemoveDefaultDocument(withDoc), 101));
}
