#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "text/UserText.h"

namespace varnolt {

// The seven change frequencies, as the site map stores them.
inline constexpr std::array<const char*, 7> kChangeFreqWords = {"Always",  "Hourly", "Daily", "Weekly",
                                                                "Monthly", "Yearly", "Never"};

// "weekly" (any letter case, spaces around allowed) -> "Weekly"; nullopt
// when the text is none of the seven words.
std::optional<std::string> NormaliseChangeFreq(std::string_view text);

// The name a list shows for a stored change frequency ("Weekly" in any
// letter case); an empty text for anything else, which is shown as stored.
TextId ChangeFreqName(std::string_view stored);

} // namespace varnolt
