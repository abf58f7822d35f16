#pragma once

#include <string>
#include <string_view>

namespace varnolt {

// Appends `text` so that it shows as text in an HTML page and cannot end an
// attribute value: < > " ' become character references, and so does every
// "&" that does not already start a reference ("&amp;", "&eacute;", "&#233;",
// "&#xE9;" are kept as written, so titles read raw from pages are not
// escaped twice).
void AppendHtmlEscaped(std::string& out, std::string_view text);
std::string HtmlEscaped(std::string_view text);

} // namespace varnolt
