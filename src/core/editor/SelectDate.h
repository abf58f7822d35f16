#pragma once

#include <string>

namespace varnolt {

// The answer of the date window: the year in plain digits, the month and
// the day as two digits each ("2006-03-05").
std::string SelectDateText(int year, int month, int day);

} // namespace varnolt
