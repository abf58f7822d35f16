/*
 * Encodes render messages into their line-and-length text form and parses them back from a byte
 * stream that arrives in pieces. EncodeRenderMessage writes a header line of kind, id and field
 * count, then for each field a name-and-length line, the raw value and a newline.
 * RenderMessageReader keeps appended bytes in buffer_, with pos_ marking the first byte not yet
 * consumed. Next parses from pos_ with a local cursor and moves pos_ only once a whole message is
 * present, so a partial message is parsed again from its start after the next Feed. A violation of
 * the form records error_, empties the buffer and leaves the reader broken for good.
 */
#include "net/RenderProtocol.h"

#include <algorithm>
#include <charconv>

namespace varnolt {

namespace {

// Accepts 1 to kMaxRenderFieldName characters, each a lower-case ASCII letter or a hyphen, so
// "ready" passes while "Ready", "h2" and "" fail.
bool IsWord(std::string_view text) {
    if (text.empty() || text.size() > kMaxRenderFieldName) return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || c == '-')) return false;
    return true;
}

// Accepts only a whole decimal number that fits in 64 bits. A sign, a space or trailing text makes
// from_chars stop short, so the end check fails. Twenty characters is the length of the largest
// uint64 value, and from_chars reports anything larger as out of range.
bool ParseNumber(std::string_view text, std::uint64_t& value) {
    if (text.empty() || text.size() > 20) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Splits "a b c" at single spaces.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    // Each space ends a word, so a doubled, leading or trailing space yields an empty word, which
    // IsWord and ParseNumber then refuse; an empty line yields one empty word.
    while (true) {
        const std::size_t space = line.find(' ', start);
        words.push_back(line.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start));
        if (space == std::string_view::npos) break;
        start = space + 1;
    }
    return words;
}

} // namespace

const std::string& RenderMessage::Field(std::string_view name) const {
    // The function-local static lets a missing name return a reference that stays valid after the
    // call.
    static const std::string empty;
    for (const auto& [key, value] : fields)
        if (key == name) return value;
    return empty;
}

bool RenderMessage::Has(std::string_view name) const {
    for (const auto& field : fields)
        if (field.first == name) return true;
    return false;
}

std::string EncodeRenderMessage(const RenderMessage& message) {
    // The reserve is only an estimate. The 48 bytes cover the header's separators and two decimal
    // numbers of at most 20 digits each, and the 24 per field cover the space, two newlines and
    // the length digits; falling short costs only a reallocation.
    std::size_t size = message.kind.size() + 48;
    for (const auto& [name, value] : message.fields) size += name.size() + value.size() + 24;
    std::string out;
    out.reserve(size);
    // Kind and names are written as given; the reader on the other side accepts them only if they
    // are lower-case words within its size caps.
    out += message.kind;
    out += ' ';
    out += std::to_string(message.id);
    out += ' ';
    out += std::to_string(message.fields.size());
    out += '\n';
    for (const auto& [name, value] : message.fields) {
        out += name;
        out += ' ';
        // The length is the value's byte count, so a value may hold newlines or any bytes; the
        // newline after the value is what the reader checks to confirm that count.
        out += std::to_string(value.size());
        out += '\n';
        out += value;
        out += '\n';
    }
    return out;
}

void RenderMessageReader::Feed(const char* data, std::size_t size) {
    // Once the reader is broken, further input is discarded.
    if (!error_.empty()) return;
    // Drop what was read before, so a long conversation does not grow the buffer.
    if (pos_ > 0 && pos_ >= buffer_.size() / 2) {
        buffer_.erase(0, pos_);
        pos_ = 0;
    }
    buffer_.append(data, size);
}

RenderMessageReader::Status RenderMessageReader::Fail(std::string why) {
    error_ = std::move(why);
    // The buffer is emptied to free its memory; later calls to Next return Broken through the
    // check on error_.
    buffer_.clear();
    pos_ = 0;
    return Status::Broken;
}

bool RenderMessageReader::ReadLine(std::size_t& pos, std::string& line) {
    // Only the first kMaxRenderHeaderLine + 1 bytes from pos count, so a line may hold at most 64
    // characters before its newline. The return is false with an empty line to mean wait, or with
    // "!" when the line is already too long; with 70 bytes buffered and no newline, 70 > 64 gives
    // "!".
    const std::size_t limit = std::min(buffer_.size(), pos + kMaxRenderHeaderLine + 1);
    const std::size_t end = buffer_.find('\n', pos);
    if (end == std::string::npos || end >= limit) {
        line.clear();
        // No line end yet: more may come, unless the line is already too long.
        if (buffer_.size() - pos > kMaxRenderHeaderLine) line = "!";
        return false;
    }
    line.assign(buffer_, pos, end - pos);
    // The cursor moves past the newline only on success, so a caller's cursor stays put while it
    // waits.
    pos = end + 1;
    return true;
}

RenderMessageReader::Status RenderMessageReader::Next(RenderMessage& message) {
    if (!error_.empty()) return Status::Broken;
    // A local cursor means that every NeedMore return leaves pos_ at the message start, so the
    // next call parses the header again.
    std::size_t pos = pos_;
    std::string line;
    if (!ReadLine(pos, line)) return line.empty() ? Status::NeedMore : Fail("a message header is too long");
    const std::vector<std::string_view> head = Words(line);
    std::uint64_t id = 0;
    std::uint64_t count = 0;
    if (head.size() != 3 || !IsWord(head[0]) || !ParseNumber(head[1], id) || !ParseNumber(head[2], count))
        return Fail("a message header is out of form");
    // The count is checked before the loop, so it bounds the work done for each message.
    if (count > kMaxRenderFields) return Fail("a message has too many fields");
    std::string kind(head[0]); // `head` views `line`, which the fields reuse

    // Whole fields are copied only once the whole message is there.
    struct Span {
        std::size_t nameAt, nameSize, valueAt, valueSize;
    };
    std::vector<Span> spans;
    // At most 1024 spans are reserved up front; a large but valid count grows the vector as fields
    // actually arrive instead of allocating for all of them at once.
    spans.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(count, 1024)));
    std::size_t total = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        // The field's header line starts with its name, so the name can be copied from here later
        // without keeping line.
        const std::size_t lineAt = pos;
        if (!ReadLine(pos, line)) return line.empty() ? Status::NeedMore : Fail("a field header is too long");
        const std::vector<std::string_view> field = Words(line);
        std::uint64_t length = 0;
        if (field.size() != 2 || !IsWord(field[0]) || !ParseNumber(field[1], length))
            return Fail("a field header is out of form");
        if (length > kMaxRenderFieldBytes) return Fail("a field is too long");
        // The total cannot overflow: it is checked against 96 MiB after each addition of at most
        // 64 MiB, so it never exceeds 160 MiB.
        total += length;
        if (total > kMaxRenderMessageBytes) return Fail("a message is too long");
        // The value and its closing newline must both be buffered; a length of 5 at pos 10 needs
        // at least 16 bytes in the buffer.
        if (buffer_.size() - pos < length + 1) return Status::NeedMore;
        // The byte after the value must be a newline; anything else means the length disagrees
        // with the data.
        if (buffer_[pos + length] != '\n') return Fail("a field does not end where its length says");
        spans.push_back({lineAt, field[0].size(), pos, static_cast<std::size_t>(length)});
        pos += length + 1;
    }
    RenderMessage out;
    out.kind = std::move(kind);
    out.id = id;
    out.fields.reserve(spans.size());
    for (const Span& s : spans)
        out.fields.emplace_back(buffer_.substr(s.nameAt, s.nameSize), buffer_.substr(s.valueAt, s.valueSize));
    // Only now is the message consumed, and a later Feed may drop these bytes.
    pos_ = pos;
    message = std::move(out);
    return Status::Message;
}

} // namespace varnolt
