#pragma once

#include <string>

namespace varnolt {

struct OptionTexts {
    std::string validExtensions;
    std::string ignoreURLs;
};

// Writes an ".opt" file: line 1 the extension text, then the ignore text
// with CR LF after it. Returns false (with a message in *error) on failure.
bool SaveOptionFile(const std::string& path, const OptionTexts& texts, std::string* error);

// Reads an ".opt" file: its first line is the extension text, every further
// line is appended to the ignore text followed by CR LF. nullopt-like false on failure.
bool LoadOptionFile(const std::string& path, OptionTexts* texts, std::string* error);

} // namespace varnolt
