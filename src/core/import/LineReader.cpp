/*
 * Splits a ByteStream's decoded bytes into lines held in one 1 MiB buffer, handing out views that
 * stay valid until the next Next. Next looks for a newline between begin_ and end_ and calls Fill
 * to compact the buffer and read more when there is none; Fill also drops a UTF-8 byte-order mark
 * and notes a UTF-16 one on its first read. A line longer than kMaxImportLineBytes is returned cut
 * with tooLong set, and skipping_ then throws away the rest of it up to its newline.
 */
#include "import/LineReader.h"

#include <algorithm>
#include <cstring>

namespace varnolt {

namespace {
constexpr std::size_t kBufferBytes = std::size_t{1} << 20;
// Next returns a line cut once more than the maximum is pending, so at most half the buffer is
// ever pending and Fill always has room to read.
static_assert(kBufferBytes >= 2 * kMaxImportLineBytes);
} // namespace

LineReader::LineReader(std::unique_ptr<ByteStream> stream) : stream_(std::move(stream)), buffer_(kBufferBytes, '\0') {}

double LineReader::FractionRead() const {
    const std::uint64_t total = stream_->RawTotal();
    // With an unknown total the share jumps from 0 to 1 at the end.
    if (total == 0) return atEnd_ ? 1.0 : 0.0;
    return std::min(1.0, static_cast<double>(stream_->RawConsumed()) / static_cast<double>(total));
}

bool LineReader::Fill() {
    if (atEnd_) return false;
    if (begin_ > 0) {
        // Moving the pending bytes to the front is what ends the life of views handed out earlier.
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    const std::size_t n = stream_->Read(buffer_.data() + end_, buffer_.size() - end_);
    if (n == 0) {
        atEnd_ = true;
        return false;
    }
    end_ += n;
    if (!started_) {
        started_ = true;
        const auto* b = reinterpret_cast<const unsigned char*>(buffer_.data());
        // The mark is looked for only in the first read, and skipping it just moves begin_ past
        // its 3 bytes.
        if (end_ >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
            begin_ = 3;
        } else if (end_ >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF))) {
            // A UTF-16 mark is only noted; the bytes are still split as they stand.
            utf16_ = true;
        }
    }
    return true;
}

bool LineReader::Next(Line& line) {
    std::size_t scan = begin_;
    while (true) {
        const char* from = buffer_.data() + scan;
        const auto* lf = static_cast<const char*>(std::memchr(from, '\n', end_ - scan));
        if (lf) {
            const std::size_t at = static_cast<std::size_t>(lf - buffer_.data());
            // This newline ends the tail of an over-long line, which is dropped without a line
            // number.
            if (skipping_) {
                begin_ = scan = at + 1;
                skipping_ = false;
                continue;
            }
            std::size_t stop = at;
            // A carriage return before the newline is dropped; the check on begin_ keeps an empty
            // line from reaching back before it.
            if (stop > begin_ && buffer_[stop - 1] == '\r') --stop;
            line.number = ++number_;
            // Here the newline came in the same buffer as the line's start but beyond the limit;
            // the text is cut to the limit.
            line.tooLong = stop - begin_ > kMaxImportLineBytes;
            line.text = std::string_view(buffer_.data() + begin_, std::min(stop - begin_, kMaxImportLineBytes));
            begin_ = at + 1;
            return true;
        }
        if (skipping_) {
            begin_ = scan = end_;
        } else if (end_ - begin_ > kMaxImportLineBytes) {
            line.number = ++number_;
            line.tooLong = true;
            line.text = std::string_view(buffer_.data() + begin_, kMaxImportLineBytes);
            begin_ += kMaxImportLineBytes;
            skipping_ = true;
            return true;
        }
        // Fill moves the pending bytes, so their count is kept to know where the new bytes start.
        const std::size_t pending = end_ - begin_;
        if (!Fill()) {
            // At the end, a last line without a newline is still returned, while the tail of a
            // line being skipped is dropped.
            if (skipping_ || begin_ == end_) return false;
            std::size_t stop = end_;
            if (buffer_[stop - 1] == '\r') --stop;
            line.number = ++number_;
            line.tooLong = false;
            line.text = std::string_view(buffer_.data() + begin_, stop - begin_);
            begin_ = end_;
            return true;
        }
        // Fill moved the pending bytes to the front: scan only the new ones.
        scan = begin_ + pending;
        if (scan < begin_) scan = begin_;
    }
}

} // namespace varnolt
