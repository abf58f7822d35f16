/*
 * DateTime keeps one count of seconds from midnight at the start of day 1899-12-30; a value on
 * that day is treated as a time of day with no date. FromCivil turns calendar fields into that
 * count through DaysFromCivil. The field accessors and text forms go back through FloorDiv and
 * CivilFromDays. FromText reads "yyyy-mm-dd", US "m/d/yyyy" or a time alone, each date optionally
 * followed by a time. ToText writes a form that FromText reads back.
 */
#include "model/DateTime.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace varnolt {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Days from 1970-01-01 for a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March so that the leap day falls at the end. Worked through for
    // 1970-01-01: era 4, year of era 369, day of year 306, day of era 135080, and 584388 + 135080
    // - 719468 = 0.
    y -= m <= 2;
    // For negative years the era is rounded down rather than toward zero.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    std::int64_t y;
    unsigned m;
    unsigned d;
};

// The inverse of DaysFromCivil: CivilFromDays(0) is 1970-01-01.
constexpr Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

// -25569 days, so FromCivil(1970, 1, 1) holds 25569 * 86400 = 2209161600 seconds, and
// FromCivil(1899, 12, 30) holds 0.
constexpr std::int64_t kZeroDateDays = DaysFromCivil(1899, 12, 30);

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    // Rounds toward minus infinity. For seconds_ = -1 this gives day -1 with 86399 seconds left,
    // so the value reads 23:59:59 on 1899-12-29.
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

bool ValidDate(int y, int m, int d) {
    // Years from 100 to 9999 keep ToDateText's "%04d" at four digits.
    if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    const int max = (m == 2 && leap) ? 29 : kDays[m - 1];
    return d <= max;
}

// Splits text into runs of digits and single separator characters.
struct Scanner {
    std::string_view s;
    std::size_t i = 0;
    bool Number(int& out, int maxDigits) {
        std::size_t start = i;
        long v = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) &&
               i - start < static_cast<std::size_t>(maxDigits)) {
            v = v * 10 + (s[i] - '0');
            ++i;
        }
        if (i == start) return false;
        // The scan stops after maxDigits digits and fails when one more digit follows, so "12345"
        // is refused as a year rather than split.
        if (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) return false;
        out = static_cast<int>(v);
        return true;
    }
    bool Char(char c) {
        if (i < s.size() && s[i] == c) {
            ++i;
            return true;
        }
        return false;
    }
    void Spaces() {
        while (i < s.size() && s[i] == ' ') ++i;
    }
    bool AtEnd() const { return i == s.size(); }
};

// "hh:mm:ss" with an optional " AM"/" PM"; hours 0-23 without the suffix.
bool ParseTime(Scanner& sc, int& h, int& mi, int& se) {
    if (!sc.Number(h, 2) || !sc.Char(':') || !sc.Number(mi, 2)) return false;
    se = 0;
    if (sc.Char(':') && !sc.Number(se, 2)) return false;
    sc.Spaces();
    if (!sc.AtEnd()) {
        std::string_view rest = sc.s.substr(sc.i);
        // Only an all-capital or all-lower suffix is taken. It may follow the time directly
        // ("1:30PM"), since Spaces may skip nothing.
        const bool am = rest == "AM" || rest == "am";
        const bool pm = rest == "PM" || rest == "pm";
        if (!am && !pm) return false;
        if (h < 1 || h > 12) return false;
        // 12 AM is midnight and 12 PM is noon: "12:05 AM" gives 0:05 and "1:00 PM" gives 13:00.
        if (am && h == 12) h = 0;
        if (pm && h != 12) h += 12;
        sc.i = sc.s.size();
    }
    return h <= 23 && mi <= 59 && se <= 59;
}

} // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
    const std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kZeroDateDays;
    return DateTime(days * kSecondsPerDay + hour * 3600 + minute * 60 + second);
}

DateTime DateTime::Now() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    // Local time, not UTC.
    localtime_r(&t, &tm);
    return FromCivil(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

int DateTime::Year() const {
    return static_cast<int>(CivilFromDays(FloorDiv(seconds_, kSecondsPerDay) + kZeroDateDays).y);
}
int DateTime::Month() const {
    return static_cast<int>(CivilFromDays(FloorDiv(seconds_, kSecondsPerDay) + kZeroDateDays).m);
}
int DateTime::Day() const {
    return static_cast<int>(CivilFromDays(FloorDiv(seconds_, kSecondsPerDay) + kZeroDateDays).d);
}
int DateTime::Hour() const {
    // The seconds into the day are taken after flooring, so they lie in 0 to 86399 even for
    // negative values.
    return static_cast<int>((seconds_ - FloorDiv(seconds_, kSecondsPerDay) * kSecondsPerDay) / 3600);
}
int DateTime::Minute() const {
    return static_cast<int>(((seconds_ - FloorDiv(seconds_, kSecondsPerDay) * kSecondsPerDay) % 3600) / 60);
}
int DateTime::Second() const {
    return static_cast<int>((seconds_ - FloorDiv(seconds_, kSecondsPerDay) * kSecondsPerDay) % 60);
}

std::string DateTime::ToDateText() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", Year(), Month(), Day());
    return buf;
}

std::string DateTime::ToText() const {
    const std::int64_t day = FloorDiv(seconds_, kSecondsPerDay);
    const std::int64_t secs = seconds_ - day * kSecondsPerDay;
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", static_cast<int>(secs / 3600),
                  static_cast<int>(secs % 3600 / 60), static_cast<int>(secs % 60));
    // A value on day 0 prints only its time, matching a time read alone by FromText. Midnight on
    // any other day prints only its date.
    if (day == 0) return time;
    if (secs == 0) return ToDateText();
    return ToDateText() + " " + time;
}

std::optional<DateTime> DateTime::FromText(std::string_view text) {
    // Longer text is refused before any scanning.
    if (text.size() > 64) return std::nullopt;
    Scanner sc{text};
    sc.Spaces();
    int a = 0;
    if (!sc.Number(a, 4)) return std::nullopt;
    const std::size_t afterFirst = sc.i;
    int y = 1899, m = 12, d = 30, h = 0, mi = 0, se = 0;
    bool haveDate = false;
    if (sc.Char('-')) {
        // yyyy-mm-dd
        if (!sc.Number(m, 2) || !sc.Char('-') || !sc.Number(d, 2)) return std::nullopt;
        y = a;
        haveDate = true;
    } else if (sc.Char('/')) {
        // m/d/yyyy (US)
        m = a;
        if (!sc.Number(d, 2) || !sc.Char('/') || !sc.Number(y, 4)) return std::nullopt;
        haveDate = true;
    } else {
        // The first number was an hour, so scanning starts over from the beginning and the date
        // stays on day 0: "14:05" gives 14:05 with no date.
        sc.i = 0;
        sc.Spaces();
        (void)afterFirst;
    }
    if (haveDate) {
        if (!ValidDate(y, m, d)) return std::nullopt;
        sc.Spaces();
        // A date with nothing after it means midnight of that day.
        if (sc.AtEnd()) return FromCivil(y, m, d);
    }
    // Any time must follow the date after spaces. "3/5/2024 1:30 PM" gives 13:30 on March 5, while
    // "2024-03-05T10:00" is refused.
    if (!ParseTime(sc, h, mi, se) || !sc.AtEnd()) return std::nullopt;
    return FromCivil(y, m, d, h, mi, se);
}

// Today's local date as "yyyy-mm-dd".
std::string TodayText() { return DateTime::Now().ToDateText(); }

} // namespace varnolt
