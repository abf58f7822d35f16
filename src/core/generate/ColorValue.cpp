/*
 * Converts between a 24-bit colour number with red in its lowest byte and six-digit RRGGBB hex
 * text, and builds the "#"-prefixed colour text that pages use.
 */
#include "generate/ColorValue.h"

namespace varnolt {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::string ColorToHex(std::uint32_t color) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    // Each byte gives two digits, high nibble first, in red, green, blue order.
    for (std::uint8_t part : {GetRed(color), GetGreen(color), GetBlue(color)}) {
        hex += kDigits[part >> 4];
        hex += kDigits[part & 0xF];
    }
    return hex;
}

std::optional<std::uint32_t> HexToColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    // After an optional "#" exactly six characters must remain; "#FFF" and "FF00801" give nothing.
    if (text.size() != 6) return std::nullopt;
    std::uint32_t parts[3];
    for (int i = 0; i < 3; ++i) {
        const int hi = HexValue(text[2 * i]);
        const int lo = HexValue(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        parts[i] = static_cast<std::uint32_t>(hi * 16 + lo);
    }
    // The text order is RRGGBB but the number puts red lowest: "FF0080" gives 0x8000FF.
    return parts[0] | (parts[1] << 8) | (parts[2] << 16);
}

std::string PageColor(std::string_view stored) {
    std::string color = "#";
    // Every "#" is dropped, not only a leading one, and nothing is validated; an empty setting
    // gives "#".
    for (char c : stored)
        if (c != '#') color += c;
    return color;
}

} // namespace varnolt
