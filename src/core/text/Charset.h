#pragma once

#include <string>
#include <string_view>

namespace varnolt {

// Decodes page bytes to UTF-8: a byte-order mark decides first, then the
// charset of an HTTP Content-Type header (when given), then a <meta charset>
// or http-equiv Content-Type in the page, else Windows-1252. Bytes that are
// already valid UTF-8 with no other declaration are kept as they are.
// Invalid sequences become U+FFFD; never throws.
std::string DecodePageText(std::string_view bytes, std::string_view contentTypeHeader = {});

} // namespace varnolt
