#pragma once

#include "text/UserText.h"

#include <string>
#include <string_view>
#include <vector>

namespace varnolt {

inline constexpr const char* kColorListFile = "colorlist.txt";
inline constexpr TextId kCustomColorName = VARNOLT_TR("Colors", "Custom...");

// One choice of the colour lists: a name and six hex digits RRGGBB.
struct ColorEntry {
    std::string name;
    std::string value;
};

// The entries of a colour list text ("name # RRGGBB" a line), in file order,
// followed by the "Custom..." entry (empty value until a colour is chosen).
// Blank lines, lines without "#" and lines whose value is not six hex digits
// are skipped; text after a second "#" is ignored. Names and values are
// trimmed of spaces and tabs.
std::vector<ColorEntry> ParseColorList(std::string_view text);

// ParseColorList of the file; a missing or unreadable file gives only
// "Custom...".
std::vector<ColorEntry> LoadColorList(const std::string& path);

// Index of the first entry (not "Custom...") whose value equals the stored
// colour with every "#" removed, letter case counting; -1 when none does.
int FindColorEntry(const std::vector<ColorEntry>& entries, std::string_view stored);

} // namespace varnolt
