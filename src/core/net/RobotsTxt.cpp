/*
 * Decides which robots.txt rules apply to one crawler and whether a path may be fetched, and also
 * fetches the file and lists its Sitemap lines. Parse reads lines into groups of user-agent names
 * with their rules and crawl delay. It keeps every group that names the crawler's product token
 * or, when none does, every group whose agent starts with "*", and it stores their rules in file
 * order. Check normalises the path the same way the patterns were normalised and picks the longest
 * matching pattern, with Allow winning a tie. Objects made by AllowAll or DisallowAll skip the
 * rules through everything_ (1 allows, -1 disallows, 0 uses the rules), and LoadRobotsTxt maps
 * transfer outcomes onto these forms.
 */
#include "net/RobotsTxt.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>

#include "net/CurlGlobal.h"
#include "net/UrlParts.h"

namespace varnolt {

namespace {

// This folds ASCII letters only and does not depend on the locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// The product token at the start of a user-agent value: letters, "_" and "-".
std::string_view ProductToken(std::string_view value) {
    // Parsing stops at the first other character, so "Bot/2.0" gives "Bot" and a value starting
    // with "*" gives an empty token.
    value = Trim(value);
    std::size_t n = 0;
    while (n < value.size()) {
        char c = value[n];
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
        if (!ok) break;
        ++n;
    }
    return value.substr(0, n);
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsUnreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

void AppendEncoded(std::string& out, unsigned char c) {
    // The hex digits are upper case, so a byte always encodes to the same three characters and
    // patterns compare byte for byte with paths.
    static const char kHex[] = "0123456789ABCDEF";
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 15];
}

// Glob match of a normalised pattern ("*" any run, final "$" anchors the
// end, otherwise a prefix match) against a normalised path.
bool PatternMatches(std::string_view p, std::string_view s) {
    // On a mismatch after a star, the star takes one more character of s and matching resumes just
    // after it. When j reaches the end of an unanchored pattern the result is true even with s
    // left over, which makes this a prefix match. Tracing "/a*c$" against "/abc": "/a" matches,
    // then 'c' fails against 'b', the star takes 'b', 'c' matches, and the anchor holds with i at
    // 4.
    bool anchored = !p.empty() && p.back() == '$';
    if (anchored) p.remove_suffix(1);
    std::size_t i = 0, j = 0;
    std::size_t starJ = std::string_view::npos, starI = 0;
    while (true) {
        if (j == p.size()) {
            if (!anchored || i == s.size()) return true;
        } else if (p[j] == '*') {
            starJ = j++;
            starI = i;
            continue;
        } else if (i < s.size() && p[j] == s[i]) {
            ++i;
            ++j;
            continue;
        }
        // An anchored pattern that ends with s left over also reaches this point, so an earlier
        // star can take more of s.
        if (starJ != std::string_view::npos && starI < s.size()) {
            i = ++starI;
            j = starJ + 1;
            continue;
        }
        return false;
    }
}

struct Group {
    std::vector<std::string> agents;
    // These are positions in the flat rule list, so the rules of merged groups can be put back in
    // file order.
    std::vector<std::size_t> ruleIndexes; // into the parsed rule list
    std::optional<double> crawlDelay;
};

} // namespace

std::string NormaliseRobotsPath(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        auto c = static_cast<unsigned char>(path[i]);
        // A %XX escape is decoded when it names an unreserved character and re-encoded in upper
        // case otherwise. So "%7e", "%7E" and "~" all become "~", while "%2f" stays "%2F" and
        // never becomes a path separator.
        if (c == '%' && i + 2 < path.size() && HexValue(path[i + 1]) >= 0 && HexValue(path[i + 2]) >= 0) {
            auto v = static_cast<unsigned char>(HexValue(path[i + 1]) * 16 + HexValue(path[i + 2]));
            if (IsUnreserved(v))
                out += static_cast<char>(v);
            else
                AppendEncoded(out, v);
            i += 2;
        } else if (c <= 0x20 || c >= 0x7F) {
            AppendEncoded(out, c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::vector<std::string> RobotsSitemapLines(std::string_view text) {
    std::vector<std::string> sitemaps;
    // Sitemap lines count wherever they stand, inside a group or not. A CRLF leaves an empty line
    // behind the CR, and that line is skipped for lacking a colon.
    while (!text.empty() && sitemaps.size() < kMaxRobotsSitemaps) {
        const std::size_t end = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        line = line.substr(0, line.find('#'));
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || !EqualsNoCase(Trim(line.substr(0, colon)), "sitemap")) continue;
        const std::string_view value = Trim(line.substr(colon + 1));
        if (!value.empty()) sitemaps.emplace_back(value);
    }
    return sitemaps;
}

// A default-built object allows everything.
RobotsTxt::RobotsTxt() : everything_(1), note_(VARNOLT_TR("RobotsTxt", "No robots.txt rules")) {}

RobotsTxt RobotsTxt::AllowAll(UserText note) {
    RobotsTxt r;
    r.everything_ = 1;
    r.note_ = std::move(note);
    return r;
}

RobotsTxt RobotsTxt::DisallowAll(UserText note) {
    RobotsTxt r;
    r.everything_ = -1;
    r.note_ = std::move(note);
    return r;
}

RobotsTxt RobotsTxt::Parse(std::string_view text, std::string_view productToken) {
    const std::string_view ours = ProductToken(productToken);
    // A UTF-8 byte order mark at the start is skipped, so it cannot spoil the first key.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    std::vector<Rule> rules;
    std::vector<Group> groups;
    bool lastWasAgent = false;
    int lineNumber = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        // A CRLF pair ends one line, not two, so lineNumber follows the file's own lines.
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++pos;
        ++lineNumber;

        std::string_view line = raw.substr(0, raw.find('#'));
        std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        std::string_view key = Trim(line.substr(0, colon));
        std::string_view value = Trim(line.substr(colon + 1));

        if (EqualsNoCase(key, "user-agent")) {
            // Consecutive user-agent lines share one group, and a user-agent line after a rule or
            // crawl-delay starts a new one; other lines leave lastWasAgent as it was.
            if (!lastWasAgent || groups.empty()) groups.emplace_back();
            groups.back().agents.emplace_back(value);
            lastWasAgent = true;
        } else if (EqualsNoCase(key, "allow") || EqualsNoCase(key, "disallow")) {
            lastWasAgent = false;
            if (groups.empty() || value.empty()) continue; // outside a group, or an empty rule
            Rule rule;
            rule.allow = EqualsNoCase(key, "allow");
            std::string pattern;
            // A pattern that starts with neither "/" nor "*" gets a leading "/", so "private"
            // works like "/private".
            if (value[0] != '/' && value[0] != '*') pattern = "/";
            pattern += value;
            rule.pattern = NormaliseRobotsPath(pattern);
            // The reported text is the whole trimmed line, including any comment.
            rule.text = std::string(Trim(raw));
            rule.lineNumber = lineNumber;
            groups.back().ruleIndexes.push_back(rules.size());
            rules.push_back(std::move(rule));
        } else if (EqualsNoCase(key, "crawl-delay")) {
            lastWasAgent = false;
            if (groups.empty()) continue;
            std::string number(value);
            char* stop = nullptr;
            double seconds = std::strtod(number.c_str(), &stop);
            // strtod takes a leading number and ignores what follows it; negative or unparsable
            // values are ignored, and a later crawl-delay in the same group replaces an earlier
            // one.
            if (stop != number.c_str() && seconds >= 0) groups.back().crawlDelay = seconds;
        }
    }

    auto pick = [&](bool star) {
        std::vector<const Group*> chosen;
        for (const Group& g : groups) {
            for (const std::string& agent : g.agents) {
                std::string_view a = Trim(agent);
                bool match =
                    star ? (!a.empty() && a[0] == '*') : (!ours.empty() && EqualsNoCase(ProductToken(a), ours));
                if (match) {
                    chosen.push_back(&g);
                    break;
                }
            }
        }
        return chosen;
    };
    std::vector<const Group*> chosen = pick(false);
    // Star groups count only when no group names this crawler.
    if (chosen.empty()) chosen = pick(true);

    RobotsTxt result;
    result.everything_ = 0;
    result.note_ = VARNOLT_TR("RobotsTxt", "No rule matches");
    std::vector<std::size_t> indexes;
    for (const Group* g : chosen) {
        indexes.insert(indexes.end(), g->ruleIndexes.begin(), g->ruleIndexes.end());
        // The largest crawl delay among the chosen groups is kept.
        if (g->crawlDelay && (!result.crawlDelay_ || *g->crawlDelay > *result.crawlDelay_))
            result.crawlDelay_ = g->crawlDelay;
    }
    // Sorting restores file order across the merged groups, so among equally good matches Check
    // keeps and reports the earliest line.
    std::sort(indexes.begin(), indexes.end());
    for (std::size_t i : indexes) result.rules_.push_back(rules[i]);
    return result;
}

RobotsVerdict RobotsTxt::Check(std::string_view pathAndQuery) const {
    RobotsVerdict v;
    if (everything_ != 0) {
        v.allowed = everything_ > 0;
        v.note = note_;
        return v;
    }
    // An empty path is checked as "/".
    std::string path = NormaliseRobotsPath(pathAndQuery.empty() ? std::string_view("/") : pathAndQuery);
    if (path == "/robots.txt") {
        v.note = VARNOLT_TR("RobotsTxt", "robots.txt itself is always allowed");
        return v;
    }
    const Rule* best = nullptr;
    for (const Rule& rule : rules_) {
        if (!PatternMatches(rule.pattern, path)) continue;
        // Lengths are those of the normalised patterns, "*" and "$" included; for "/page",
        // "Disallow: /" (length 1) loses to "Allow: /p" (length 2).
        if (!best || rule.pattern.size() > best->pattern.size() ||
            (rule.pattern.size() == best->pattern.size() && rule.allow && !best->allow))
            best = &rule;
    }
    // With no matching rule, the verdict keeps its default and the parse note.
    if (!best) {
        v.note = note_;
        return v;
    }
    v.allowed = best->allow;
    v.line = best->text;
    v.lineNumber = best->lineNumber;
    return v;
}

std::string RobotsURLFor(const std::string& url) { return RobotsURLFor(SplitURL(url)); }

std::string RobotsPathOf(const std::string& url) { return RobotsPathOf(SplitURL(url)); }

std::string RobotsURLFor(const UrlParts& parts) {
    // Only http and https have a robots.txt URL, so any other scheme gives an empty string. The
    // port is kept, while the path and query are dropped.
    if (parts.scheme != "http" && parts.scheme != "https") return {};
    std::string out = parts.scheme + "://" + parts.host;
    if (!parts.port.empty()) out += ":" + parts.port;
    return out + "/robots.txt";
}

std::string RobotsPathOf(const UrlParts& parts) {
    std::string path = parts.path.empty() ? "/" : parts.path;
    // An empty query is kept when hasQuery is set, so "/a?" stays "/a?" and can match a rule
    // written that way.
    if (parts.hasQuery) path += "?" + parts.query;
    return path;
}

RobotsTxt LoadRobotsTxt(const std::string& robotsURL, std::string_view productToken, TransferOptions options) {
    // These redirect and size limits replace whatever the caller passed.
    options.maxRedirects = 5;
    options.maxBodyBytes = 500 * 1024;
    CurlTransfer transfer;
    TransferResult r = transfer.Perform(robotsURL, options);
    if (r.stopped)
        return RobotsTxt::DisallowAll(VARNOLT_TR("RobotsTxt", "robots.txt was not read: stopped by the user"));
    if (r.curlCode == CURLE_TOO_MANY_REDIRECTS)
        return RobotsTxt::AllowAll(
            VARNOLT_TR("RobotsTxt", "robots.txt redirects more than 5 times: treated as missing"));
    // This comes before the curlCode check, so a capped body is parsed whatever code the transfer
    // ended with.
    if (r.overCap) {
        // Only the first 500 KiB count; a line cut in half is dropped.
        std::size_t cut = r.body.find_last_of("\r\n");
        // The cut falls at the last line end, so "a\nb" keeps "a". With no line end at all nothing
        // is kept, and Parse finds no rules.
        r.body.resize(cut == std::string::npos ? 0 : cut);
        return RobotsTxt::Parse(r.body, productToken);
    }
    // The transfer's own description is libcurl's or the system's wording.
    if (r.curlCode != CURLE_OK)
        return RobotsTxt::DisallowAll(
            Words(VARNOLT_TR("RobotsTxt", "robots.txt could not be read (%1): everything disallowed"),
                  Verbatim(r.Description())));
    // Server errors disallow everything. A 3xx still standing after redirects, or a 4xx, allows
    // everything, and any status below 300 parses the body.
    if (r.status >= 500)
        return RobotsTxt::DisallowAll(
            Words(VARNOLT_TR("RobotsTxt", "robots.txt answered HTTP %1: everything disallowed"), r.status));
    if (r.status >= 300)
        return RobotsTxt::AllowAll(
            Words(VARNOLT_TR("RobotsTxt", "robots.txt answered HTTP %1: everything allowed"), r.status));
    return RobotsTxt::Parse(r.body, productToken);
}

} // namespace varnolt
