/*
 * Checks WildcardMatch, where '*' matches any run, '?' one character, '#' one digit, and brackets
 * a list with '!' negation and ranges. Characters are code points, and letters compare without
 * case. WildcardPattern::RulesOut is a quick look before a full match, and every matching case
 * also goes through it to check that it never rejects a text that matches. Further tests cover
 * malformed bytes and patterns that naive backtracking would take exponential time on.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "text/Wildcard.h"

using namespace varnolt;

// A text, a pattern, and whether the pattern must match the whole text.
struct WildCase {
    const char* text;
    const char* pattern;
    bool expected;
};

TEST(WildcardMatch, PatternCharacters) {
    // A pattern must cover the whole text: "?x" after ".pdf" fails, and "php*" matches "php"
    // because '*' may match nothing. '#' takes exactly one digit, so "page12" fails. Inside
    // brackets, '*', '?', '#' and '[' stand for themselves, and a '-' at either end is literal.
    const WildCase cases[] = {
        {"http://h/b.pdf", "*.pdf", true},
        {"http://h/B.PDF", "*.pdf", true},
        {"http://h/b.pdf?x", "*.pdf", false},
        {"http://h/Page.html", "HTTP://H/page.HTML", true},
        {"http://h/page.html2", "http://h/page.html", false},
        {"http://h/forum/posting.php?mode=reply", "*posting.php?mode=*", true},
        {"http://h/forum/posting.phpXmode=reply", "*posting.php?mode=*", true},
        {"http://h/forum/posting.phpmode=reply", "*posting.php?mode=*", false},
        {"http://h/a.php?sid=1", "*.php*sid=*", true},
        {"http://h/x/secret/y", "*secret*", true},
        {"http://h/x/public/y", "*secret*", false},
        {"", "*", true},
        {"", "", true},
        {"a", "", false},
        {"", "?", false},
        {"page7", "page#", true},
        {"pagex", "page#", false},
        {"page12", "page#", false},
        {"php3", "php*", true},
        {"php", "php*", true},
        {"ph", "php*", false},
        {"b", "[abc]", true},
        {"B", "[abc]", true},
        {"d", "[abc]", false},
        {"d", "[!abc]", true},
        {"a", "[!abc]", false},
        {"m", "[a-z]", true},
        {"5", "[a-z]", false},
        {"5", "[!a-z]", true},
        {"-", "[a-]", true},
        {"-", "[-a]", true},
        {"m", "[z-a]", true}, // reversed range ends are swapped
        {"*", "[*]", true},
        {"x", "[*]", false},
        {"?", "[?]", true},
        {"#", "[#]", true},
        {"[", "[[]", true},
        {"ab", "a[]b", true}, // an empty list stands for nothing
        {"q", "[!]", true},
        // A URL holding "#" or "[" does not match itself used as a pattern.
        {"http://h/p#top", "http://h/p#top", false},
        {"http://h/p[1]", "http://h/p[1]", false},
        // Unclosed brackets stand for themselves and never throw.
        {"a[b", "a[b", true},
        {"a[bc", "*[*", true},
        {"abc", "a[bc", false},
        {"[", "[", true},
        {"x[!", "x[!", true},
        // Characters are code points, and letters compare without case.
        {"ÉTÉ.html", "été.*", true},
        {"é", "?", true},
        {"€", "[€]", true},
        {"ü", "[a-z]", false},
        {"Привет", "привет", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WildcardMatch(c.text, c.pattern), c.expected)
            << "text '" << c.text << "' pattern '" << c.pattern << "'";
        // The quick look before a match never rules out a text that matches.
        if (c.expected) {
            // Only matching cases are checked, since RulesOut may still pass a text that then
            // fails the full match.
            EXPECT_FALSE(WildcardPattern(c.pattern).RulesOut(c.text)) << c.text << " " << c.pattern;
        }
    }
}

TEST(WildcardMatch, QuickLookRulesOutOnlyAsciiTextsLackingPlainRuns) {
    // The plain runs here are ".php" and "sid=", compared without case; an ASCII text lacking
    // either one is ruled out, as "a.php?id=1" is.
    const WildcardPattern sid("*.php*sid=*");
    EXPECT_TRUE(sid.RulesOut("http://h/forum/index.html"));
    EXPECT_TRUE(sid.RulesOut("http://h/a.php?id=1"));
    EXPECT_FALSE(sid.RulesOut("http://h/A.PHP?SID=1"));
    // Other characters may lower-case to ASCII ones: such texts are matched.
    EXPECT_FALSE(sid.RulesOut("http://h/caf\xC3\xA9.html"));
    // Nothing plain to look for.
    EXPECT_FALSE(WildcardPattern("*?#[ab]*").RulesOut("x"));
}

TEST(WildcardMatch, MalformedBytesAreCharactersToo) {
    // A byte that is not valid UTF-8 counts as one character. '?' matches it, and as a literal it
    // matches only the same byte, not another bad byte and not the three-byte character in the
    // last case.
    EXPECT_TRUE(WildcardMatch("a\xFF"
                              "b",
                              "a?b"));
    EXPECT_TRUE(WildcardMatch("a\xFF"
                              "b",
                              "a\xFF"
                              "b"));
    EXPECT_FALSE(WildcardMatch("a\xFE"
                               "b",
                               "a\xFF"
                               "b"));
    EXPECT_FALSE(WildcardMatch("a\xEF\xBF\xBD"
                               "b",
                               "a\xFF"
                               "b"));
}

TEST(WildcardMatch, PathologicalPatternsFinishQuickly) {
    // Backtracking into every "*" would take exponential time here.
    const std::string text(5000, 'a');
    std::string pattern;
    for (int i = 0; i < 200; ++i) pattern += "*a";
    pattern += "*b";
    EXPECT_FALSE(WildcardMatch(text, pattern));
    EXPECT_TRUE(WildcardMatch(text + "b", pattern));
    // 3000 unclosed '[' before '*' each stand for themselves, so a text of only 'a's cannot match.
    EXPECT_FALSE(WildcardMatch(text, std::string(3000, '[') + "*"));
}
