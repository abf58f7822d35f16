/*
 * Saves and loads the two option texts as a small file. The extension text is the first line and
 * the ignore text follows it. Writing ends lines with CR LF, and reading accepts CR LF or a lone
 * CR.
 */
#include "collect/OptionFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "text/FileBytes.h"

namespace varnolt {

namespace {
// Option files hold two short lists; anything bigger is not one.
constexpr std::size_t kMaxOptionFileBytes = 16u * 1024u * 1024u;

// Stores message in *error only when error is non-null and always returns false, so each failure
// path ends in one return statement.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}
} // namespace

bool SaveOptionFile(const std::string& path, const OptionTexts& texts, std::string* error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return Fail(error, "Cannot create " + path + ": " + std::strerror(errno));
    // The ignore text is written as it stands, so any line breaks inside it carry over into the
    // file.
    out << texts.validExtensions << "\r\n" << texts.ignoreURLs << "\r\n";
    out.flush();
    // Checked after flush and again after close, because a buffered write can fail at either
    // point.
    if (!out) return Fail(error, "Cannot write " + path + ": " + std::strerror(errno));
    out.close();
    if (!out) return Fail(error, "Cannot write " + path + ": " + std::strerror(errno));
    return true;
}

bool LoadOptionFile(const std::string& path, OptionTexts* texts, std::string* error) {
    // Both texts are cleared first, so on any failure the caller holds empty texts rather than
    // stale ones.
    texts->validExtensions.clear();
    texts->ignoreURLs.clear();
    std::string bytes, reason;
    if (!ReadFileBytes(path, kMaxOptionFileBytes, &bytes, &reason)) {
        return Fail(error, "Cannot read " + path + ": " + reason);
    }
    if (bytes.empty()) return Fail(error, "The option file " + path + " is empty.");
    // Lines end at CR LF or a lone CR; a lone LF stays inside its line.
    bool first = true;
    std::size_t start = 0;
    const std::size_t n = bytes.size();
    auto takeLine = [&](std::size_t end) {
        const std::string_view line(bytes.data() + start, end - start);
        if (first) {
            texts->validExtensions.assign(line);
            first = false;
        } else {
            texts->ignoreURLs.append(line);
            texts->ignoreURLs += "\r\n";
        }
    };
    for (std::size_t i = 0; i < n; ++i) {
        if (bytes[i] == '\r') {
            takeLine(i);
            // A CR LF pair counts as one line ending: "a\r\nb\r\n" gives the lines "a" and "b". A
            // final ending leaves start equal to n, so no empty trailing line is taken.
            if (i + 1 < n && bytes[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < n) takeLine(n);
    return true;
}

} // namespace varnolt
