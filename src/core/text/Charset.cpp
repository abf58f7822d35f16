#include "text/Charset.h"

#include <iconv.h>

#include <cerrno>
#include <string>

#include "text/Case.h"
#include "text/Utf8.h"

namespace varnolt {
namespace {

// How far into a page a <meta> charset declaration is looked for.
constexpr std::size_t kMetaScanBytes = 4096;

enum class Encoding { Utf8, Utf16LE, Utf16BE, Windows1252, Other };

struct Choice {
    Encoding encoding = Encoding::Windows1252;
    std::string iconvName; // for Other
};

bool IsCharsetNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == ':';
}

// The value after "charset=" in a header or content text: quotes and
// spaces around it removed; empty when missing or not a plausible name.
std::string CharsetParameter(std::string_view text) {
    const std::string low = AsciiLower(text);
    for (std::size_t at = low.find("charset"); at != std::string::npos; at = low.find("charset", at + 7)) {
        std::size_t i = at + 7;
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        if (i >= text.size() || text[i] != '=') continue;
        ++i;
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '"' || text[i] == '\'')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < text.size() && IsCharsetNameChar(text[i]) && i - start < 64) ++i;
        if (i == start || i - start >= 64) continue;
        return AsciiLower(text.substr(start, i - start));
    }
    return {};
}

// The charset named by a <meta> tag in the first bytes of the page.
std::string MetaCharset(std::string_view bytes) {
    const std::string_view head = bytes.substr(0, kMetaScanBytes);
    const std::string low = AsciiLower(head);
    std::size_t pos = low.find("<meta");
    while (pos != std::string::npos) {
        const std::size_t gt = low.find('>', pos);
        const std::string_view tag = head.substr(pos, gt == std::string::npos ? std::string::npos : gt - pos);
        std::string name = CharsetParameter(tag);
        if (!name.empty()) return name;
        if (gt == std::string::npos) break;
        pos = low.find("<meta", gt);
    }
    return {};
}

Choice ChoiceFor(const std::string& name, bool fromMeta) {
    Choice c;
    if (name == "utf-8" || name == "utf8" || name == "unicode-1-1-utf-8") {
        c.encoding = Encoding::Utf8;
    } else if (name == "utf-16" || name == "utf-16le" || name == "unicode" || name == "ucs-2" || name == "utf-16be") {
        // A page that can be read far enough to find its own <meta> is not
        // UTF-16, whatever it says; such declarations mean UTF-8.
        if (fromMeta) {
            c.encoding = Encoding::Utf8;
        } else {
            c.encoding = name == "utf-16be" ? Encoding::Utf16BE : Encoding::Utf16LE;
        }
    } else if (name == "iso-8859-1" || name == "latin1" || name == "l1" || name == "us-ascii" || name == "ascii" ||
               name == "windows-1252" || name == "cp1252" || name == "x-cp1252" || name == "iso8859-1" ||
               name == "iso_8859-1") {
        // Browsers read all of these as Windows-1252.
        c.encoding = Encoding::Windows1252;
    } else {
        c.encoding = Encoding::Other;
        c.iconvName = name;
    }
    return c;
}

std::string DecodeUtf8(std::string_view bytes) {
    if (IsValidUtf8(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + 16);
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t length = 1;
        const char32_t cp = DecodeUtf8At(bytes, i, &length);
        AppendUtf8(out, cp);
        i += length;
    }
    return out;
}

std::string DecodeWindows1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char c : bytes) AppendUtf8(out, Cp1252ToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::string DecodeUtf16(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    char32_t high = 0;
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
        const char32_t unit = bigEndian ? (b0 << 8 | b1) : (b1 << 8 | b0);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (high != 0) AppendUtf8(out, kReplacementChar);
            high = unit;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            if (high != 0) {
                AppendUtf8(out, 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
                high = 0;
            } else {
                AppendUtf8(out, kReplacementChar);
            }
        } else {
            if (high != 0) {
                AppendUtf8(out, kReplacementChar);
                high = 0;
            }
            AppendUtf8(out, unit);
        }
    }
    if (high != 0) AppendUtf8(out, kReplacementChar);
    if (i < bytes.size()) AppendUtf8(out, kReplacementChar); // odd last byte
    return out;
}

// Converts with glibc iconv; false when the charset is unknown to it.
bool DecodeWithIconv(std::string_view bytes, const std::string& charset, std::string* out) {
    iconv_t cd = ::iconv_open("UTF-8", charset.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    out->clear();
    out->reserve(bytes.size() * 2 + 16);
    char buffer[16384];
    // iconv takes a non-const input pointer but does not write through it.
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t r = ::iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out->append(buffer, static_cast<std::size_t>(outPtr - buffer));
        if (r != static_cast<std::size_t>(-1)) continue;
        if (errno == E2BIG) continue;
        // An invalid sequence gives one replacement character and is skipped
        // a byte at a time; a sequence cut off at the end gives one and ends.
        const int error = errno;
        AppendUtf8(*out, kReplacementChar);
        if (error != EILSEQ) break;
        ++in;
        --inLeft;
        ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    // Flush any shift state (stateful encodings such as ISO-2022-JP).
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    ::iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    out->append(buffer, static_cast<std::size_t>(outPtr - buffer));
    ::iconv_close(cd);
    return true;
}

std::string Decode(std::string_view bytes, const Choice& choice) {
    switch (choice.encoding) {
    case Encoding::Utf8: return DecodeUtf8(bytes);
    case Encoding::Utf16LE: return DecodeUtf16(bytes, false);
    case Encoding::Utf16BE: return DecodeUtf16(bytes, true);
    case Encoding::Windows1252: return DecodeWindows1252(bytes);
    case Encoding::Other: {
        std::string out;
        if (DecodeWithIconv(bytes, choice.iconvName, &out)) return out;
        return DecodeWindows1252(bytes);
    }
    }
    return DecodeWindows1252(bytes);
}

} // namespace

std::string DecodeTextFile(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return DecodeUtf8(bytes.substr(3));
    if (bytes.substr(0, 2) == "\xFF\xFE") return DecodeUtf16(bytes.substr(2), false);
    if (bytes.substr(0, 2) == "\xFE\xFF") return DecodeUtf16(bytes.substr(2), true);
    if (IsValidUtf8(bytes)) return std::string(bytes);
    return DecodeWindows1252(bytes);
}

namespace {

// How DecodePageText reads a page: the encoding, and the length of a
// byte-order mark to drop.
struct PageEncoding {
    Choice choice;
    std::size_t mark = 0;
    // Undeclared and already valid UTF-8: kept as it is.
    bool validUtf8 = false;
};

PageEncoding PageEncodingOf(std::string_view bytes, std::string_view contentTypeHeader) {
    PageEncoding page;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        page.choice.encoding = Encoding::Utf8;
        page.mark = 3;
    } else if (bytes.substr(0, 2) == "\xFF\xFE") {
        page.choice.encoding = Encoding::Utf16LE;
        page.mark = 2;
    } else if (bytes.substr(0, 2) == "\xFE\xFF") {
        page.choice.encoding = Encoding::Utf16BE;
        page.mark = 2;
    } else if (const std::string name = CharsetParameter(contentTypeHeader); !name.empty()) {
        page.choice = ChoiceFor(name, false);
    } else if (const std::string meta = MetaCharset(bytes); !meta.empty()) {
        page.choice = ChoiceFor(meta, true);
    } else if (IsValidUtf8(bytes)) {
        page.choice.encoding = Encoding::Utf8;
        page.validUtf8 = true;
    }
    return page;
}

} // namespace

std::string DecodePageText(std::string_view bytes, std::string_view contentTypeHeader) {
    try {
        const PageEncoding page = PageEncodingOf(bytes, contentTypeHeader);
        if (page.validUtf8) return std::string(bytes);
        return Decode(bytes.substr(page.mark), page.choice);
    } catch (...) {
        // Only allocation can fail here; the caller gets no text rather
        // than an exception from a page it cannot hold.
        return {};
    }
}

std::string DecodeOwnedPageText(std::string&& bytes, std::string_view contentTypeHeader) {
    try {
        const PageEncoding page = PageEncodingOf(bytes, contentTypeHeader);
        if (page.choice.encoding == Encoding::Utf8 &&
            (page.validUtf8 || IsValidUtf8(std::string_view(bytes).substr(page.mark)))) {
            bytes.erase(0, page.mark);
            return std::move(bytes);
        }
        return Decode(std::string_view(bytes).substr(page.mark), page.choice);
    } catch (...) {
        return {};
    }
}

} // namespace varnolt
