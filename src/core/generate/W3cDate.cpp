/*
 * Checks text against the W3C date and date-time forms, validating each field's range and the day
 * of the month. Every position is checked for length before it is read.
 */
#include "generate/W3cDate.h"

#include <cstddef>

namespace varnolt {
namespace {

bool Digits(std::string_view t, std::size_t at, std::size_t n, int* value) {
    // Fails on text that is too short before reading anything, so callers may test a position
    // without checking the length first.
    if (at + n > t.size()) return false;
    int v = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (t[i] < '0' || t[i] > '9') return false;
        v = v * 10 + (t[i] - '0');
    }
    *value = v;
    return true;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian rule: a year divisible by 100 is a leap year only when it is also divisible by
    // 400.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// "Z" or "+hh:mm" / "-hh:mm" filling the rest of the text.
bool ZoneAt(std::string_view t, std::size_t at) {
    // A 'Z' must be the last character. An offset must be a sign, two digits, ':' and two digits
    // that end the text, with hours at most 14 and minutes at most 59.
    if (at < t.size() && t[at] == 'Z') return at + 1 == t.size();
    int hh = 0, mm = 0;
    return at < t.size() && (t[at] == '+' || t[at] == '-') && Digits(t, at + 1, 2, &hh) && at + 3 < t.size() &&
           t[at + 3] == ':' && Digits(t, at + 4, 2, &mm) && at + 6 == t.size() && hh <= 14 && mm <= 59;
}

} // namespace

bool IsW3cDate(std::string_view t) {
    int year = 0, month = 0, day = 0;
    if (!Digits(t, 0, 4, &year) || t.size() < 10 || t[4] != '-' || !Digits(t, 5, 2, &month) || t[7] != '-' ||
        !Digits(t, 8, 2, &day))
        return false;
    // The month range is tested before DaysInMonth is called, because it indexes its table by
    // month.
    if (year == 0 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return false;
    if (t.size() == 10) return true;
    int hour = 0, minute = 0, second = 0;
    // The length test comes between reading the hour and indexing position 13, so "yyyy-mm-ddThh"
    // fails instead of reading past the end.
    if (t[10] != 'T' || !Digits(t, 11, 2, &hour) || t.size() < 16 || t[13] != ':' || !Digits(t, 14, 2, &minute) ||
        hour > 23 || minute > 59)
        return false;
    std::size_t at = 16;
    if (at < t.size() && t[at] == ':') {
        if (!Digits(t, at + 1, 2, &second) || second > 59) return false;
        at += 3;
        if (at < t.size() && t[at] == '.') {
            const std::size_t digits = ++at;
            while (at < t.size() && t[at] >= '0' && t[at] <= '9') ++at;
            // A '.' must be followed by at least one digit, with no limit on how many.
            if (at == digits) return false;
        }
        return at == t.size() || ZoneAt(t, at);
    }
    // Hours and minutes without seconds need a zone.
    return ZoneAt(t, at);
}

} // namespace varnolt
