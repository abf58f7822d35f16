#include "text/Wildcard.h"

#include <string>
#include <vector>

#include "text/Case.h"
#include "text/FindNoCase.h"
#include "text/Utf8.h"

namespace varnolt {
namespace {

// Text and patterns are compared by code point, so "?" stands for one
// character also when it is written with several UTF-8 bytes. Malformed
// bytes count as one character each.
std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t length = 1;
        const char32_t cp = DecodeUtf8At(text, i, &length);
        // Keep a malformed byte distinguishable from a real U+FFFD.
        out.push_back(cp == kReplacementChar && length == 1 ? 0x110000 + static_cast<unsigned char>(text[i]) : cp);
        i += length;
    }
    return out;
}

using Token = WildcardPattern::Token;

bool TokenMatches(const Token& t, char32_t c) {
    switch (t.kind) {
    case Token::Literal: return c == t.ch;
    case Token::AnyChar: return true;
    case Token::Digit: return c >= '0' && c <= '9';
    case Token::Star: return false;
    case Token::List: {
        bool in = false;
        for (const auto& [lo, hi] : t.ranges) {
            if (c >= lo && c <= hi) {
                in = true;
                break;
            }
        }
        return in != t.negated;
    }
    }
    return false;
}

// Pattern rules: "[" starts a list up to the next "]"; a leading "!" negates
// it; "x-y" is a range (reversed ends are swapped), a "-" first or last
// stands for itself; "[]" stands for no character at all and is dropped;
// "[!]" matches any one character; an unclosed "[" is a literal "[".
std::vector<Token> Compile(const std::vector<char32_t>& p) {
    std::vector<Token> tokens;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const char32_t c = p[i];
        Token t;
        if (c == '*') {
            if (!tokens.empty() && tokens.back().kind == Token::Star) continue;
            t.kind = Token::Star;
        } else if (c == '?') {
            t.kind = Token::AnyChar;
        } else if (c == '#') {
            t.kind = Token::Digit;
        } else if (c == '[') {
            std::size_t close = i + 1;
            while (close < p.size() && p[close] != ']') ++close;
            if (close >= p.size()) {
                t.kind = Token::Literal; // unclosed: the "[" stands for itself
                t.ch = '[';
            } else {
                std::size_t j = i + 1;
                t.kind = Token::List;
                if (j < close && p[j] == '!') {
                    t.negated = true;
                    ++j;
                }
                const bool empty = j == close;
                while (j < close) {
                    if (j + 2 < close && p[j + 1] == '-') {
                        char32_t lo = p[j], hi = p[j + 2];
                        if (lo > hi) std::swap(lo, hi);
                        t.ranges.emplace_back(lo, hi);
                        j += 3;
                    } else {
                        t.ranges.emplace_back(p[j], p[j]);
                        ++j;
                    }
                }
                i = close;
                if (empty && !t.negated) continue; // "[]": nothing to match
            }
        } else {
            t.kind = Token::Literal;
            t.ch = c;
        }
        tokens.push_back(std::move(t));
    }
    return tokens;
}

} // namespace

WildcardPattern::WildcardPattern(std::string_view pattern) : tokens_(Compile(CodePoints(LowerCase(pattern)))) {
    std::string run;
    for (const Token& token : tokens_) {
        if (token.kind == Token::Literal && token.ch < 0x80) {
            run += static_cast<char>(token.ch);
            continue;
        }
        if (!run.empty()) plainRuns_.push_back(std::move(run));
        run.clear();
    }
    if (!run.empty()) plainRuns_.push_back(std::move(run));
}

bool WildcardPattern::RulesOut(std::string_view text) const {
    if (plainRuns_.empty()) return false;
    // A non-ASCII character may lower-case to an ASCII one (the Kelvin sign
    // to "k"): such texts go the whole way.
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    for (const std::string& run : plainRuns_)
        if (FindNoCase(text, run) == std::string_view::npos) return true;
    return false;
}

std::vector<char32_t> WildcardPattern::Prepare(std::string_view text) { return CodePoints(LowerCase(text)); }

bool WildcardPattern::MatchesPrepared(const std::vector<char32_t>& s) const {
    const std::vector<Token>& p = tokens_;
    // Greedy scan that backtracks only to the last "*": each token matches
    // one character, so this is linear in most cases and O(text x pattern)
    // at worst.
    std::size_t si = 0, pi = 0;
    std::size_t starP = std::string::npos, starS = 0;
    while (si < s.size()) {
        if (pi < p.size() && p[pi].kind == Token::Star) {
            starP = pi++;
            starS = si;
        } else if (pi < p.size() && TokenMatches(p[pi], s[si])) {
            ++pi;
            ++si;
        } else if (starP != std::string::npos) {
            pi = starP + 1;
            si = ++starS;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi].kind == Token::Star) ++pi;
    return pi == p.size();
}

bool WildcardMatch(std::string_view text, std::string_view pattern) { return WildcardPattern(pattern).Matches(text); }

} // namespace varnolt
