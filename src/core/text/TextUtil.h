#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varnolt {

// The text of `text` between the first `startMarker` and the first
// `endMarker` after it; empty when either is missing. With caseSensitive
// false the markers are searched for without regard to (ASCII) letter case;
// the result always keeps the text's own letter case. Nothing is trimmed.
std::string GetTextBetween(std::string_view text, std::string_view startMarker, std::string_view endMarker,
                           bool caseSensitive);

// The last part of a path: the text after its last "/" or "\" (empty when the
// path ends with one). A path without separator, or whose only separator is
// its first character, comes back whole.
std::string GetFileName(std::string_view path);

// The file's bytes with every line ended by CR LF: a line ends at CR or
// CR LF; a lone LF stays inside the line. Empty text on any failure. The
// bytes are not decoded (see DecodePageText).
// Only regular files are read (after following links): a FIFO, device,
// socket or folder gives empty text at once, so the call can never wait on
// a writer. Files larger than kMaxTextFileBytes give empty text too, as
// any page or template of a site is far smaller.
inline constexpr std::size_t kMaxTextFileBytes = 64u * 1024u * 1024u;
std::string ReadTextFile(const std::string& path);

// 1-based position of the last occurrence of `find` in `text`, or 0.
std::size_t InStrLast(std::string_view text, std::string_view find, bool caseSensitive);

// "/" appended when the last character is not "/"; empty text gives "/".
std::string AddTrailingSlash(std::string_view text);
// The last character removed when it is "/".
std::string RemoveTrailingSlash(std::string_view text);

// A whole number above 0 written in decimal digits alone; nullopt for any
// other text.
std::optional<std::int64_t> PositiveWhole(std::string_view text);
// A limit setting stored as text (LiveMaxPages, GoogleMaxResults...): its
// number, or defaultText's when the text is no whole number above 0.
std::int64_t LimitSetting(std::string_view text, std::string_view defaultText);

// Removes spaces at both ends (spaces only, as the rules that use it expect).
std::string TrimSpaces(std::string_view text);

} // namespace varnolt
