#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "import/ByteStream.h"

namespace varnolt {

// Longest line an import format needs (archive index and log lines are far
// shorter); a longer line is handed on cut to this length, marked too long,
// and the reader goes on at the next line.
inline constexpr std::size_t kMaxImportLineBytes = std::size_t{64} << 10;

// The lines of a ByteStream, one at a time, never the whole source in
// memory. A line ends at LF; a CR before it is dropped, so LF and CR LF
// files read the same. A UTF-8 byte-order mark at the start is dropped.
class LineReader {
public:
    explicit LineReader(std::unique_ptr<ByteStream> stream);

    struct Line {
        std::string_view text; // valid until the next call
        std::int64_t number = 0;
        bool tooLong = false; // cut at kMaxImportLineBytes
    };
    // The next line; false at the end. Throws ImportReadError from the
    // stream.
    bool Next(Line& line);

    // True when the source starts with a UTF-16 byte-order mark.
    bool Utf16() const { return utf16_; }
    const ByteStream& Stream() const { return *stream_; }
    // Share of the source read so far, 0 to 1.
    double FractionRead() const;

private:
    bool Fill();

    std::unique_ptr<ByteStream> stream_;
    std::string buffer_;
    std::size_t begin_ = 0; // first byte not yet handed out
    std::size_t end_ = 0;   // end of the bytes read
    bool atEnd_ = false;
    bool skipping_ = false; // the rest of a line handed out cut
    bool started_ = false;
    bool utf16_ = false;
    std::int64_t number_ = 0;
};

} // namespace varnolt
