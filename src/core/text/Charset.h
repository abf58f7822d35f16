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
// The same for bytes the caller gives up: text that needs no change (valid
// UTF-8, read as UTF-8) is handed back without a copy.
std::string DecodeOwnedPageText(std::string&& bytes, std::string_view contentTypeHeader = {});

// Decodes a text file (a list exported by another program) to UTF-8: a
// byte-order mark of UTF-8, UTF-16LE or UTF-16BE decides (and is dropped);
// without one, valid UTF-8 stays as it is and anything else is read as
// Windows-1252. Never throws but for want of memory.
std::string DecodeTextFile(std::string_view bytes);

} // namespace varnolt
