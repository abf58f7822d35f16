#pragma once

#include <optional>
#include <string_view>

namespace varnolt {

// What ValidateInput checks beyond presence and length. The numbers are the
// ones the dialogs pass; any other value means no further test.
enum class InputKind : int {
    Text = 1,
    Date = 2,
    Number = 3,
    Email = 4,
    Currency = 6,
};

// A value bound equal to this means "no bound".
inline constexpr double kNoBound = -1111.11;

// True when the text passes: not blank when required; at least minLength
// and (when maxLength > 0) at most maxLength characters long; and, by kind,
// a date, a number within [minValue, maxValue], an e-mail address of the
// form "?*@?*.?*", or a currency amount.
bool ValidateInput(std::string_view text, bool required, InputKind kind, int minLength, int maxLength, double minValue,
                   double maxValue);

// The number a text converts to: optional spaces around, an optional sign,
// digits with an optional decimal point (".5", "5."), an optional exponent.
std::optional<double> ToNumber(std::string_view text);

} // namespace varnolt
