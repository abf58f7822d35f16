/*
 * Converts an HTTP date header value into seconds since 1970 UTC. The fixed 29-character GMT form
 * is checked and computed by hand. Any text that fails a check there, including a fixed-form date
 * outside the accepted ranges, goes to curl_getdate, and its -1 for unreadable text is returned as
 * is.
 */
#include "net/HttpDate.h"

#include <curl/curl.h>

#include <optional>
#include <string_view>

namespace varnolt {

namespace {

// Reads an all-digit slice as a decimal number and gives nullopt at the first other character;
// every caller passes a fixed-width slice.
std::optional<int> Digits(std::string_view text) {
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Days from 1970-01-01 to the civil date (proleptic Gregorian calendar);
// a day past the month's end counts on into the next month, as libcurl does.
long long DaysFromCivil(int year, int month, int day) {
    // Years are counted from March, so a leap day falls at a year's end. Tracing 1970-01-01 gives
    // year 1969, era 4, yearOfEra 369, dayOfYear 306 and dayOfEra 135080, and 4 * 146097 + 135080
    // - 719468 gives 0.
    year -= month <= 2;
    const long long era = year / 400;
    const int yearOfEra = year - static_cast<int>(era * 400);
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// "Sun, 06 Nov 1994 08:49:37 GMT" with every part in range; nullopt for any
// other text.
std::optional<std::time_t> FixedDate(std::string_view text) {
    static const char* const kDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (text.size() != 29 || text.substr(3, 2) != ", " || text[7] != ' ' || text[11] != ' ' || text[16] != ' ' ||
        text[19] != ':' || text[22] != ':' || text.substr(25) != " GMT")
        return std::nullopt;
    bool dayName = false;
    // The weekday name must be one of the seven, but it is not compared with the date.
    for (const char* name : kDays) dayName = dayName || text.substr(0, 3) == name;
    int month = 0;
    for (int i = 0; i < 12; ++i)
        if (text.substr(8, 3) == kMonths[i]) month = i + 1;
    const auto day = Digits(text.substr(5, 2));
    const auto year = Digits(text.substr(12, 4));
    const auto hour = Digits(text.substr(17, 2));
    const auto minute = Digits(text.substr(20, 2));
    const auto second = Digits(text.substr(23, 2));
    if (!dayName || month == 0 || !day || !year || !hour || !minute || !second) return std::nullopt;
    if (*day < 1 || *day > 31 || *year < 1970 || *year > 2999 || *hour > 23 || *minute > 59 || *second > 59)
        return std::nullopt;
    // For "Sun, 06 Nov 1994 08:49:37 GMT", 9075 days give 784080000, plus 28800 + 2940 + 37, which
    // makes 784111777.
    const long long seconds = DaysFromCivil(*year, month, *day) * 86400LL + *hour * 3600LL + *minute * 60LL + *second;
    return static_cast<std::time_t>(seconds);
}

} // namespace

std::time_t ParseHttpDate(const std::string& text) {
    if (const auto fixed = FixedDate(text)) return *fixed;
    return curl_getdate(text.c_str(), nullptr);
}

} // namespace varnolt
