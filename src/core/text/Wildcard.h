#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varnolt {

// Whole-text wildcard match, both sides lower-cased first: "*" any run, "?"
// one character, "#" one digit, [abc] / [!abc] / [a-z] one character of a
// list; inside brackets "*", "?", "#" and "[" stand for themselves. An
// unclosed "[" matches a literal "[". Runs in O(text x pattern) at worst.
bool WildcardMatch(std::string_view text, std::string_view pattern);

// The same match with the pattern compiled once, for rules that test many
// texts against the same patterns.
class WildcardPattern {
public:
    explicit WildcardPattern(std::string_view pattern);

    bool Matches(std::string_view text) const { return MatchesPrepared(Prepare(text)); }

    // A text lower-cased and split into characters once, to be tested
    // against several patterns.
    static std::vector<char32_t> Prepare(std::string_view text);
    bool MatchesPrepared(const std::vector<char32_t>& text) const;

    // True when text cannot match, as seen without preparing it: it is
    // ASCII and lacks a run of the pattern's plain characters (letter case
    // aside). False says nothing either way.
    bool RulesOut(std::string_view text) const;

    struct Token {
        enum Kind { Literal, AnyChar, Digit, Star, List } kind = Literal;
        char32_t ch = 0;
        bool negated = false;
        std::vector<std::pair<char32_t, char32_t>> ranges; // for List
    };

private:
    std::vector<Token> tokens_;
    std::vector<std::string> plainRuns_; // lower case, ASCII only
};

} // namespace varnolt
