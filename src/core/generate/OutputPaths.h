#pragma once

#include <string>
#include <string_view>

namespace varnolt {

// The file name of an output path: the text after its last "/" or "\"
// (also when that separator is the first character, so "/Sitemap.xml"
// gives "Sitemap.xml").
std::string OutputFileName(std::string_view path);

// The folder part of an output path, up to and including its last separator;
// empty for a bare file name.
std::string OutputFolder(std::string_view path);

// `text` with every occurrence of `find` replaced, exact case.
std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view with);
// The same, matching `find` regardless of ASCII letter case.
std::string ReplaceAllNoCase(std::string_view text, std::string_view find, std::string_view with);

} // namespace varnolt
