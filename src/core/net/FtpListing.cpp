/*
 * Turns FTP folder listing text into FtpListEntry values. ParseListing splits the text into lines
 * and hands each one to ParseMlsdLine or to ParseListLine. ParseListLine tries the EPLF, Unix "ls
 * -l" and Windows/IIS forms in that order and keeps the first that reads the line. All forms share
 * the helpers for digits, tokens, month names and clock times, and every date passes through
 * DateText, so a date is either "yyyy-mm-dd hh:mm:ss" for a real calendar day or empty. Both
 * public line parsers build the entry in a local value and write the caller's entry only on
 * success.
 */
#include "net/FtpListing.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>

#include "text/Case.h"

namespace varnolt {
namespace {

// Empty text counts as no number, so an empty token fails rather than reading as zero; signs fail
// too, so from_chars never sees a '-'.
bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

bool ToInt64(std::string_view s, std::int64_t* out) {
    if (!AllDigits(s)) return false;
    // On a value beyond the int64 range from_chars reports an error and leaves *out unchanged, so
    // the call gives false.
    auto r = std::from_chars(s.data(), s.data() + s.size(), *out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Values above 100000 give the fallback, so the cast cannot overflow; "12" gives 12, while "" and
// "x1" give -1, which every caller's range check rejects.
int ToInt(std::string_view s, int fallback = -1) {
    std::int64_t v = 0;
    if (!ToInt64(s, &v) || v > 100000) return fallback;
    return static_cast<int>(v);
}

// Fields out of range give an empty date; a leap second 60 is written as 59.
std::string DateText(int y, int mo, int d, int h, int mi, int s) {
    if (y < 1900 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 ||
        s > 60)
        return {};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, s > 59 ? 59 : s);
    // A day the month does not have ("Feb 30") is an unknown date.
    if (!DateTime::FromText(buf)) return {};
    return buf;
}

std::string_view StripLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    return line;
}

// A half-open byte range [begin, end) in the line, so a name can be cut from the original text
// with its inner spaces kept.
struct Token {
    std::size_t begin;
    std::size_t end;
};

// Runs of spaces and tabs count as one separator: "a  b" gives {0,1} and {3,4}.
std::vector<Token> Tokens(std::string_view line) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        std::size_t b = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        out.push_back({b, i});
    }
    return out;
}

int MonthNumber(std::string_view s) {
    static constexpr std::array<std::string_view, 12> kMonths = {"jan", "feb", "mar", "apr", "may", "jun",
                                                                 "jul", "aug", "sep", "oct", "nov", "dec"};
    if (s.size() < 3) return 0;
    std::string lower = AsciiLower(s);
    // Only the first three letters are compared, for a token of three or four letters, so "Jan",
    // "JAN" and "Sept" match and "January" gives 0.
    for (std::size_t m = 0; m < kMonths.size(); ++m)
        if (lower.compare(0, 3, kMonths[m]) == 0 && (lower.size() == 3 || lower.size() == 4))
            return static_cast<int>(m) + 1;
    return 0;
}

bool ParseClock(std::string_view s, int* h, int* m) {
    auto colon = s.find(':');
    if (colon == std::string_view::npos) return false;
    *h = ToInt(s.substr(0, colon));
    *m = ToInt(s.substr(colon + 1, 2));
    return *h >= 0 && *h < 24 && *m >= 0 && *m < 60;
}

// Unix "ls -l": perms links owner [group] size month day time-or-year name.
bool ParseUnix(std::string_view line, DateTime now, FtpListEntry* e) {
    static constexpr std::string_view kKinds = "-dlcbpsDnw";
    // The line needs a kind letter and nine permission characters; "total 12" fails here because
    // 't' is no kind letter.
    if (line.size() < 11 || kKinds.find(line[0]) == std::string_view::npos) return false;
    for (std::size_t i = 1; i < 10; ++i)
        if (std::string_view("rwxsStTlL-").find(line[i]) == std::string_view::npos) return false;
    auto toks = Tokens(line);
    auto tok = [&](std::size_t i) { return line.substr(toks[i].begin, toks[i].end - toks[i].begin); };
    // Token i is a candidate date and token i-1 the size, so layouts with and without a group both
    // match; the first number followed by a readable date wins. For "-rw-r--r-- 1 ftp ftp 1024 Jan
    // 05 12:34 a b.txt", i=2 fails ("ftp" is no date), i=3 and i=4 fail (no number before them),
    // and i=5 reads size 1024 and Jan 05 12:34, giving the name "a b.txt".
    for (std::size_t i = 2; i + 2 < toks.size(); ++i) {
        std::int64_t size = 0;
        if (!ToInt64(tok(i - 1), &size)) continue;
        int year = 0, month = 0, day = 0, hour = 0, minute = 0;
        std::size_t last = 0; // token after which the name starts
        if (int mo = MonthNumber(tok(i)); mo != 0) {
            int d = ToInt(tok(i + 1));
            if (d < 1 || d > 31) continue;
            std::string_view third = tok(i + 2);
            if (ParseClock(third, &hour, &minute)) {
                year = now.Year();
                // A date shown with a time is recent: it lies in the last
                // year, so one later than tomorrow belongs to last year.
                if (mo > now.Month() || (mo == now.Month() && d > now.Day() + 1)) year -= 1;
            } else if (third.size() == 4 && AllDigits(third)) {
                year = ToInt(third);
            } else {
                continue;
            }
            month = mo;
            day = d;
            last = i + 2;
        } else {
            // ISO form: "2020-01-05 12:34".
            std::string_view iso = tok(i);
            if (iso.size() != 10 || iso[4] != '-' || iso[7] != '-') continue;
            year = ToInt(iso.substr(0, 4));
            month = ToInt(iso.substr(5, 2));
            day = ToInt(iso.substr(8, 2));
            if (!ParseClock(tok(i + 1), &hour, &minute)) continue;
            last = i + 1;
        }
        // The name starts exactly one byte after the last date token. A line that ends at the date
        // has no name and is refused.
        std::size_t nameStart = toks[last].end + 1;
        if (nameStart >= line.size()) return false;
        std::string_view name = line.substr(nameStart);
        // Kind letters other than '-' are lower-cased, so 'D' gives "d".
        e->type = std::string(1, line[0] == '-' ? '-' : static_cast<char>(std::tolower(line[0])));
        if (e->type == "l") {
            // A link keeps only the text before its first " -> ", that is, its own name without
            // the target.
            auto arrow = name.find(" -> ");
            if (arrow != std::string_view::npos) name = name.substr(0, arrow);
        }
        if (name.empty()) return false;
        e->name = std::string(name);
        e->size = size;
        // Listings of this form show no seconds, so they are 0.
        e->date = DateText(year, month, day, hour, minute, 0);
        return true;
    }
    return false;
}

// Windows/IIS: "01-05-20  12:34PM       <DIR>          name" or a size.
bool ParseWindows(std::string_view line, FtpListEntry* e) {
    auto toks = Tokens(line);
    if (toks.size() < 4) return false;
    auto tok = [&](std::size_t i) { return line.substr(toks[i].begin, toks[i].end - toks[i].begin); };
    std::string_view date = tok(0);
    // The date token is "mm-dd-yy" or "mm-dd-yyyy", with '-' or '/' used the same way at both
    // places.
    if (!(date.size() == 8 || date.size() == 10) || (date[2] != '-' && date[2] != '/') || date[5] != date[2])
        return false;
    int month = ToInt(date.substr(0, 2));
    int day = ToInt(date.substr(3, 2));
    int year = ToInt(date.substr(6));
    // Upper bounds are left to DateText: a month 13 keeps the entry but leaves its date empty.
    if (month < 1 || day < 1 || year < 0) return false;
    // "01-05-20" gives 2020 and "12-31-99" gives 1999.
    if (date.size() == 8) year += year < 70 ? 2000 : 1900;

    std::size_t next = 1;
    std::string_view clock = tok(1);
    int hour = 0, minute = 0;
    if (!ParseClock(clock, &hour, &minute)) return false;
    // The minutes may have one digit ("12:3"): the suffix starts after them.
    std::string suffix = AsciiLower(clock.substr(std::min(clock.size(), clock.find(':') + 3)));
    // A separate AM/PM token is taken only when more than four tokens exist, so that a size and a
    // name still follow it.
    if (suffix.empty() && toks.size() > 4) {
        std::string ampm = AsciiLower(tok(2));
        if (ampm == "am" || ampm == "pm") {
            suffix = ampm;
            next = 2;
        }
    }
    // "01:05PM" becomes 13:05, "12:34PM" stays 12:34, and "12:10AM" becomes 00:10.
    if (suffix == "pm" && hour < 12) hour += 12;
    if (suffix == "am" && hour == 12) hour = 0;

    std::string_view what = tok(next + 1);
    std::size_t nameTok = next + 2;
    if (nameTok >= toks.size()) return false;
    // The name runs from its token to the line end, inner spaces kept.
    std::string_view name = line.substr(toks[nameTok].begin);
    if (EqualsNoCase(what, "<DIR>")) {
        e->type = "d";
        e->size = 0;
    } else if (std::int64_t size = 0; ToInt64(what, &size)) {
        e->type = "-";
        e->size = size;
    } else {
        return false;
    }
    e->name = std::string(name);
    e->date = DateText(year, month, day, hour, minute, 0);
    return true;
}

// EPLF: "+" facts separated by "," then a tab and the name.
bool ParseEplf(std::string_view line, FtpListEntry* e) {
    if (line.empty() || line[0] != '+') return false;
    auto tab = line.find('\t');
    if (tab == std::string_view::npos || tab + 1 >= line.size()) return false;
    std::string_view facts = line.substr(1, tab - 1);
    // The kind stays unknown ("?") until a fact gives it, and the size stays 0.
    e->type = "?";
    e->size = 0;
    e->date.clear();
    bool kindKnown = false;
    while (!facts.empty()) {
        auto comma = facts.find(',');
        std::string_view fact = facts.substr(0, comma);
        facts = comma == std::string_view::npos ? std::string_view() : facts.substr(comma + 1);
        if (fact.empty()) continue;
        switch (fact[0]) {
        // kindKnown makes a line with both "/" and "r" a folder in either order.
        case '/':
            e->type = "d";
            kindKnown = true;
            break;
        case 'r':
            if (!kindKnown) e->type = "-";
            break;
        // A size that cannot be read leaves 0.
        case 's': ToInt64(fact.substr(1), &e->size); break;
        case 'm': {
            std::int64_t t = 0;
            // Beyond the year 9999 (253402300799 s) no date is kept; far
            // larger numbers would overflow the sum below.
            if (ToInt64(fact.substr(1), &t) && t <= 253402300799) {
                // Seconds counted from 1970-01-01; "m0" gives "1970-01-01 00:00:00".
                DateTime dt = DateTime::FromSeconds(DateTime::FromCivil(1970, 1, 1).Seconds() + t);
                e->date = DateText(dt.Year(), dt.Month(), dt.Day(), dt.Hour(), dt.Minute(), dt.Second());
            }
            break;
        }
        default: break;
        }
    }
    e->name = std::string(line.substr(tab + 1));
    return true;
}

} // namespace

bool ParseMlsdLine(std::string_view line, FtpListEntry* e) {
    line = StripLineEnd(line);
    auto space = line.find(' ');
    // Facts come before the first space and the name after it, so the name may hold spaces; a line
    // without a name is refused.
    if (space == std::string_view::npos || space + 1 >= line.size()) return false;
    std::string_view facts = line.substr(0, space);
    FtpListEntry out;
    out.name = std::string(line.substr(space + 1));
    out.type = "?";
    bool haveType = false;
    while (!facts.empty()) {
        auto semi = facts.find(';');
        std::string_view fact = facts.substr(0, semi);
        facts = semi == std::string_view::npos ? std::string_view() : facts.substr(semi + 1);
        auto eq = fact.find('=');
        // A fact without '=' is skipped, for example the empty piece after a final ';'.
        if (eq == std::string_view::npos) continue;
        std::string key = AsciiLower(fact.substr(0, eq));
        std::string_view value = fact.substr(eq + 1);
        if (key == "type") {
            std::string v = AsciiLower(value);
            // The current and parent folder entries drop the whole line.
            if (v == "cdir" || v == "pdir") return false;
            haveType = true;
            if (v == "file")
                out.type = "-";
            else if (v == "dir")
                out.type = "d";
            else if (v.rfind("os.unix=slink", 0) == 0 || v.rfind("os.unix=symlink", 0) == 0)
                out.type = "l";
            else
                out.type = "?";
        } else if (key == "unique") {
            out.unique = std::string(value);
        } else if (key == "size" || key == "sizd") {
            // A size that cannot be read leaves 0.
            ToInt64(value, &out.size);
        } else if (key == "modify" && value.size() >= 14 && AllDigits(value.substr(0, 14))) {
            out.date = DateText(ToInt(value.substr(0, 4)), ToInt(value.substr(4, 2)), ToInt(value.substr(6, 2)),
                                ToInt(value.substr(8, 2)), ToInt(value.substr(10, 2)), ToInt(value.substr(12, 2)));
        }
    }
    // A line without a type fact is refused and the caller's entry stays unchanged.
    if (!haveType) return false;
    *e = std::move(out);
    return true;
}

bool ParseListLine(std::string_view line, DateTime now, FtpListEntry* entry) {
    line = StripLineEnd(line);
    if (line.empty()) return false;
    FtpListEntry e;
    // EPLF goes first because its '+' start marks it plainly; fields set by a parser that fails
    // are overwritten by the one that succeeds.
    if (ParseEplf(line, &e) || ParseUnix(line, now, &e) || ParseWindows(line, &e)) {
        *entry = std::move(e);
        return true;
    }
    return false;
}

FtpListingEntries ParseListing(std::string_view text, bool mlsd, DateTime now) {
    FtpListingEntries out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // A last line without a newline is still read; a CR before each newline is removed by the
        // line parsers, and unreadable lines are skipped.
        auto nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
        FtpListEntry e;
        if (mlsd ? ParseMlsdLine(line, &e) : ParseListLine(line, now, &e)) out.push_back(std::move(e));
    }
    return out;
}

} // namespace varnolt
