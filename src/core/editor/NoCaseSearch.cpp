/*
 * Case-insensitive substring search for one needle tested against many texts. The needle is
 * lowered once, and each text is then lowered into a reused buffer: by a byte-wise ASCII pass when
 * the needle is all ASCII, or by LowerCase otherwise.
 */
#include "editor/NoCaseSearch.h"

#include "text/Case.h"

namespace varnolt {

std::string_view LowerAsciiInto(std::string_view text, std::string& buffer) {
    if (buffer.size() < text.size()) buffer.resize(text.size());
    char* out = buffer.data();
    // Branch-free so that the compiler can run it over many bytes at once.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Taken as unsigned, c - 'A' wraps to a large value for bytes below 'A', so one compare
        // picks out 'A'..'Z'. For 'C' it gives 2, 32 is added and the byte becomes 'c'; for '@' it
        // wraps and the byte stays as it is.
        out[i] = static_cast<char>(c + (static_cast<unsigned>(c - 'A') < 26u ? 32 : 0));
    }
    return {out, text.size()};
}

NoCaseNeedle::NoCaseNeedle(std::string_view needle) : lowered_(LowerCase(needle)) {
    for (const char c : lowered_) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii_ = false;
            break;
        }
    }
}

bool NoCaseNeedle::FoundIn(std::string_view text) {
    // An empty needle matches every text, even an empty one, and a text with fewer bytes than the
    // lowered needle is rejected before any lowering.
    if (lowered_.empty()) return true;
    if (text.size() < lowered_.size()) return false;
    if (!ascii_) return LowerCase(text).find(lowered_) != std::string::npos;
    return LowerAsciiInto(text, buffer_).find(lowered_) != std::string_view::npos;
}

} // namespace varnolt
