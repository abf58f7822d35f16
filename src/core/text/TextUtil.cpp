/*
 * Small text helpers: marker extraction, the last part of a path, reading a file with CR LF line
 * ends, last-match search, slash and space trimming, and parsing positive limit settings.
 * Case-free matching goes through FindNoCase or LowerCase, and file reading goes through
 * ReadFileBytes.
 */
#include "text/TextUtil.h"

#include <algorithm>
#include <charconv>

#include "text/Case.h"
#include "text/FileBytes.h"
#include "text/FindNoCase.h"

namespace varnolt {

std::string GetTextBetween(std::string_view text, std::string_view startMarker, std::string_view endMarker,
                           bool caseSensitive) {
    // LowerCase keeps the byte length, so positions found in the lower-cased
    // copy are positions in the caller's text as well. It never makes a
    // character ASCII that was not, so ASCII markers are found in place.
    const auto ascii = [](std::string_view marker) {
        return std::all_of(marker.begin(), marker.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    };
    // Case-free ASCII markers take this path, which needs none of the copies below.
    if (!caseSensitive && ascii(startMarker) && ascii(endMarker)) {
        const std::size_t s = FindNoCase(text, AsciiLower(startMarker));
        if (s == std::string_view::npos) return {};
        // The end marker is searched from just past the start marker, so the two cannot overlap:
        // for "<b>x</b>" with "<b>" and "</b>", s is 0, from is 3 and e is 4, giving "x".
        const std::size_t from = s + startMarker.size();
        const std::size_t e = FindNoCase(text, AsciiLower(endMarker), from);
        if (e == std::string_view::npos) return {};
        return std::string(text.substr(from, e - from));
    }
    std::string lowText, lowStart, lowEnd;
    std::string_view hay = text, start = startMarker, end = endMarker;
    if (!caseSensitive) {
        lowText = LowerCase(text);
        lowStart = LowerCase(startMarker);
        lowEnd = LowerCase(endMarker);
        hay = lowText;
        start = lowStart;
        end = lowEnd;
    }
    const std::size_t s = hay.find(start);
    if (s == std::string_view::npos) return {};
    const std::size_t from = s + start.size();
    const std::size_t e = hay.find(end, from);
    if (e == std::string_view::npos) return {};
    return std::string(text.substr(from, e - from));
}

std::string GetFileName(std::string_view path) {
    const std::size_t p = path.find_last_of("/\\");
    // A lone leading separator, as in "/etc", gives the whole path back, separator included.
    if (p == std::string_view::npos || p == 0) return std::string(path);
    return std::string(path.substr(p + 1));
}

std::string ReadTextFile(const std::string& path) {
    std::string bytes;
    if (!ReadFileBytes(path, kMaxTextFileBytes, &bytes, nullptr)) return {};
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 32 + 2);
    bool lineOpen = false; // characters since the last line end
    const std::size_t n = bytes.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c == '\r') {
            // CR LF counts as one line end; the LF is skipped so it is not kept as a byte of the
            // next line.
            if (i + 1 < n && bytes[i + 1] == '\n') ++i;
            out += "\r\n";
            lineOpen = false;
        } else {
            out.push_back(c);
            lineOpen = true;
        }
    }
    // Text that does not end at a CR gets a final CR LF; an empty file stays empty.
    if (lineOpen) out += "\r\n";
    return out;
}

std::size_t InStrLast(std::string_view text, std::string_view find, bool caseSensitive) {
    if (find.empty() || find.size() > text.size()) return 0;
    std::size_t p;
    if (caseSensitive) {
        p = text.rfind(find);
    } else {
        const std::string lowText = LowerCase(text);
        const std::string lowFind = LowerCase(find);
        p = lowText.rfind(lowFind);
    }
    // rfind gives a 0-based index, made 1-based so that 0 can mean no match: "a/b/c" with "/"
    // gives 4.
    return p == std::string_view::npos ? 0 : p + 1;
}

std::string AddTrailingSlash(std::string_view text) {
    std::string out(text);
    if (out.empty() || out.back() != '/') out.push_back('/');
    return out;
}

std::string RemoveTrailingSlash(std::string_view text) {
    if (!text.empty() && text.back() == '/') text.remove_suffix(1);
    return std::string(text);
}

std::string TrimSpaces(std::string_view text) {
    const std::size_t b = text.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    const std::size_t e = text.find_last_not_of(' ');
    return std::string(text.substr(b, e - b + 1));
}

std::optional<std::int64_t> PositiveWhole(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars takes no leading "+" or spaces, and end must reach the text's end, so "12a" and "
    // 5" give nullopt; a value too large for int64 is an error too.
    if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
    return value;
}

std::int64_t LimitSetting(std::string_view text, std::string_view defaultText) {
    // When both texts fail, the limit is 1, so the result is always above 0.
    return PositiveWhole(text).value_or(PositiveWhole(defaultText).value_or(1));
}

} // namespace varnolt
