#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varnolt {

// A date and time of day to the second, counted from the zero date
// 1899-12-30 00:00:00, which stands for "never set". Dates before the year
// 2000 mean "never" for the project's index dates.
class DateTime {
public:
    constexpr DateTime() = default;
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static DateTime Now(); // local time
    static constexpr DateTime FromSeconds(std::int64_t s) { return DateTime(s); }

    constexpr std::int64_t Seconds() const { return seconds_; }
    constexpr bool IsZero() const { return seconds_ == 0; }
    bool IsBefore2000() const { return Year() < 2000; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;

    // The general form this program writes: "yyyy-mm-dd hh:mm:ss"; the date
    // alone at midnight; the time alone ("00:00:00") for the zero date's day.
    std::string ToText() const;
    // "yyyy-mm-dd"
    std::string ToDateText() const;
    // Reads what ToText writes and the US general form older files carry:
    // "3/1/2006 2:15:00 PM", "3/1/2006", "12:00:00 AM". Empty on anything else.
    static std::optional<DateTime> FromText(std::string_view text);

    auto operator<=>(const DateTime&) const = default;

private:
    constexpr explicit DateTime(std::int64_t s) : seconds_(s) {}
    std::int64_t seconds_ = 0;
};

// Today's date as "yyyy-mm-dd" in local time.
std::string TodayText();

} // namespace varnolt
