/*
 * Formats a date as year-month-day, with month and day padded to two digits.
 */
#include "editor/SelectDate.h"

#include <cstdio>

namespace varnolt {

std::string SelectDateText(int year, int month, int day) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%d-%02d-%02d", year, month, day);
    return buffer;
}

} // namespace varnolt
