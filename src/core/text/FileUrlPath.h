#pragma once

#include <string>
#include <string_view>

namespace varnolt {

// The URL path text for a file's path below a site's folder ("/" between
// folder names), such that the URL addresses the file a web server serves
// from that folder and survives the project file and the text sitemap.
// Percent-encoded ("%XX", upper-case hex): control characters (line breaks
// and tabs included, also C1 controls written in UTF-8), DEL, the
// characters that would end the path or change its meaning ("%", "?", "#",
// and "\", which is part of a name here, not a separator), and every byte
// that is not part of well-formed UTF-8 text (a Latin-1 "caf\xE9.html"
// gives "caf%E9.html"). Well-formed UTF-8 and all other characters, spaces
// included, stay as they are; the sitemap writers escape those as their
// format needs.
std::string FileUrlPath(std::string_view relativePath);

// Appends "%" and the two upper-case hex digits of a byte.
void AppendPercentEncoded(std::string& out, unsigned char byte);

} // namespace varnolt
