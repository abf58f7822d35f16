#include "text/FileUrlPath.h"

#include "text/Utf8.h"

namespace varnolt {
namespace {

bool EncodedAscii(unsigned char c) { return c < 0x20 || c == 0x7F || c == '%' || c == '?' || c == '#' || c == '\\'; }

// U+0080 to U+009F, written in UTF-8 as C2 80 to C2 9F.
bool IsC1Control(std::string_view text, std::size_t i) {
    const auto second = static_cast<unsigned char>(text[i + 1]);
    return static_cast<unsigned char>(text[i]) == 0xC2 && second < 0xA0;
}

} // namespace

void AppendPercentEncoded(std::string& out, unsigned char byte) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += '%';
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
}

std::string FileUrlPath(std::string_view relativePath) {
    std::string out;
    out.reserve(relativePath.size());
    std::size_t i = 0;
    while (i < relativePath.size()) {
        const auto c = static_cast<unsigned char>(relativePath[i]);
        if (c < 0x80) {
            if (EncodedAscii(c)) {
                AppendPercentEncoded(out, c);
            } else {
                out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        // Characters the project file cannot hold (U+FFFE, U+FFFF) count as
        // bytes of no text too, so every URL reads back as it was written.
        const std::size_t length = XmlUtf8Length(relativePath, i);
        if (length == 0 || (length == 2 && IsC1Control(relativePath, i))) {
            const std::size_t bytes = length == 0 ? 1 : length;
            for (std::size_t k = 0; k < bytes; ++k)
                AppendPercentEncoded(out, static_cast<unsigned char>(relativePath[i + k]));
            i += bytes;
            continue;
        }
        out.append(relativePath.substr(i, length));
        i += length;
    }
    return out;
}

} // namespace varnolt
