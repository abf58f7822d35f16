#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace varnolt {

// The seven change frequencies, as the site map stores them.
inline constexpr std::array<const char*, 7> kChangeFreqWords = {"Always",  "Hourly", "Daily", "Weekly",
                                                                "Monthly", "Yearly", "Never"};

// "weekly" (any letter case, spaces around allowed) -> "Weekly"; nullopt
// when the text is none of the seven words.
std::optional<std::string> NormaliseChangeFreq(std::string_view text);

} // namespace varnolt
