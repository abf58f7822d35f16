/*
 * Buffers XML text and attribute pairs in memory and writes them to an AtomicFile about a megabyte
 * at a time. Raw and Attribute append, then flush once the buffer reaches the threshold. Flush
 * sends the rest and reports the first write error, after which nothing more is written.
 * AppendEscaped walks a value in runs of bytes that a 256-entry class table, built at compile
 * time, marks as needing no change.
 */
#include "project/XmlAttributeWriter.h"

#include <array>
#include <cstdint>

#include "project/AtomicFile.h"
#include "text/Utf8.h"

namespace varnolt {
namespace {

constexpr std::size_t kBufferSize = 1 << 20;

// 0: copy as is; 1: needs a closer look.
constexpr std::array<std::uint8_t, 256> BuildClasses() {
    std::array<std::uint8_t, 256> t{};
    for (int c = 0; c < 0x20; ++c) t[static_cast<std::size_t>(c)] = 1;
    for (int c = 0x80; c < 0x100; ++c) t[static_cast<std::size_t>(c)] = 1;
    t['&'] = t['<'] = t['>'] = t['"'] = 1;
    return t;
}
constexpr std::array<std::uint8_t, 256> kClass = BuildClasses();

} // namespace

// Room beyond the threshold is reserved because a flush happens only after an append has already
// crossed it.
XmlAttributeWriter::XmlAttributeWriter(AtomicFile& file) : file_(file) { buffer_.reserve(kBufferSize + 4096); }

void XmlAttributeWriter::AppendEscaped(std::string& out, std::string_view value) {
    std::size_t i = 0;
    const std::size_t n = value.size();
    while (i < n) {
        std::size_t run = i;
        while (run < n && kClass[static_cast<unsigned char>(value[run])] == 0) ++run;
        out.append(value.data() + i, run - i);
        i = run;
        if (i >= n) break;
        const auto c = static_cast<unsigned char>(value[i]);
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\t': out += "&#9;"; break;
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        default:
            // A valid sequence, as measured by XmlUtf8Length, is copied whole; otherwise the byte
            // is re-encoded, so a lone 0xE9 becomes 0xC3 0xA9.
            if (c >= 0x80) {
                const std::size_t len = XmlUtf8Length(value, i);
                if (len > 0) {
                    out.append(value.data() + i, len);
                    i += len;
                    continue;
                }
                // A stray byte: write it as the Latin-1 character it would be.
                out.push_back(static_cast<char>(0xC0 | (c >> 6)));
                out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
            }
            // Other control characters cannot appear in XML 1.0: left out.
            break;
        }
        // Reached for each single flagged byte, whether it was escaped, left out or re-encoded; a
        // valid multibyte sequence skips this through continue.
        ++i;
    }
}

void XmlAttributeWriter::Raw(std::string_view text) {
    buffer_.append(text);
    MaybeFlush();
}

void XmlAttributeWriter::Attribute(std::string_view name, std::string_view value) {
    buffer_.push_back(' ');
    buffer_.append(name);
    buffer_.append("=\"");
    AppendEscaped(buffer_, value);
    buffer_.push_back('"');
    MaybeFlush();
}

void XmlAttributeWriter::MaybeFlush() {
    // No error text is taken here; a failure stays in failed_ and error_ until the next
    // Flush(error) reports it.
    if (buffer_.size() >= kBufferSize) Flush(nullptr);
}

bool XmlAttributeWriter::Flush(std::string* error) {
    if (!failed_ && !buffer_.empty()) {
        if (!file_.Write(buffer_.data(), buffer_.size(), &error_)) failed_ = true;
    }
    // The buffer is emptied even after a failure, so text written later is dropped rather than
    // held.
    buffer_.clear();
    if (failed_ && error) *error = error_;
    return !failed_;
}

} // namespace varnolt
