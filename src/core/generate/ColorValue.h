#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varnolt {

// A colour as a 24-bit number with red in the lowest byte, green in the next
// and blue in the third.
inline std::uint8_t GetRed(std::uint32_t color) { return color & 0xFF; }
inline std::uint8_t GetGreen(std::uint32_t color) { return (color >> 8) & 0xFF; }
inline std::uint8_t GetBlue(std::uint32_t color) { return (color >> 16) & 0xFF; }

// Six upper-case hex digits RRGGBB: red 255, green 0, blue 128 give "FF0080".
std::string ColorToHex(std::uint32_t color);

// The colour of six hex digits RRGGBB (either case, an optional leading
// "#"); nothing for any other text.
std::optional<std::uint32_t> HexToColor(std::string_view text);

// The colour text a page gets for a stored colour setting: "#" followed by
// the setting with every "#" removed ("#F0E68C" and "F0E68C" both give
// "#F0E68C").
std::string PageColor(std::string_view stored);

} // namespace varnolt
