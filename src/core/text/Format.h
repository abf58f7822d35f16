#pragma once

#include <cstdint>
#include <string>

namespace varnolt {

// "###,###,##0": 1234567 -> "1,234,567", 0 -> "0", -1200 -> "-1,200".
std::string FormatCount(std::int64_t n);
// "0.0%" of a ratio: 0.455 -> "45.5%".
std::string FormatPercent(double ratio);
// "###,###,##0.0": 1234.56 -> "1,234.6".
std::string FormatDecimal1(double value);

} // namespace varnolt
