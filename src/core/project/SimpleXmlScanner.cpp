/*
 * Scans an XML file from a descriptor, accepting only a narrow subset, and reports each element's
 * depth, name and attributes to a SimpleXmlHandler. It returns false at the first thing outside
 * that subset so a conforming parser can take over. Run pulls bytes into a growing buffer through
 * Refill and skips an optional byte order mark and one exact declaration. It then hands each '<'
 * to Comment, EndTag or StartTag, which consume a whole construct, ask for more bytes, or reject.
 * A stack of open names checks nesting and gives depths; non-blank text, doctype, CDATA,
 * processing instructions, namespace declarations and prefixed names all reject.
 */
#include "project/SimpleXmlScanner.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <unistd.h>

#include "text/Utf8.h"

namespace varnolt {
namespace {

// Starting buffer size, 4 MiB; Refill doubles it whenever one construct fills it, so it can reach
// 8, 16, 32, 64, 128 and finally 256 MiB.
constexpr std::size_t kChunk = 1 << 22;
// Longer single tags (a huge attribute value) are left to the full parser.
constexpr std::size_t kMaxBuffer = std::size_t{1} << 28;
// Only these exact bytes are skipped; any other text starting with "<?" at the head of the file
// rejects it, including single quotes, a standalone part or another encoding.
constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// Done means `used` bytes were consumed; Incomplete means the buffered bytes cannot decide yet;
// Reject ends the scan with false.
enum class Step { Done, Incomplete, Reject };

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// Names take only ASCII letters, digits, '_', '-' and '.'; a colon or a non-ASCII byte ends the
// name and then rejects at the tag, so prefixed and non-ASCII names go to the full parser.
bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// Appends the UTF-8 form of cp.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    // For example cp 0xE9 is below 0x800 and gives 0xC3 (0xC0 | 3) then 0xA9 (0x80 | 0x29).
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool IsXmlChar(std::uint32_t cp) {
    // Surrogates, 0xFFFE, 0xFFFF and control characters other than tab, LF and CR are excluded, so
    // "&#0;" fails.
    return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) || (cp >= 0xE000 && cp <= 0xFFFD) ||
           (cp >= 0x10000 && cp <= 0x10FFFF);
}

// Decodes a reference starting at v[i] == '&' into out; false when it is not
// a predefined entity or a character reference to an XML character.
bool DecodeReference(std::string_view v, std::size_t& i, std::string& out) {
    const std::size_t semi = v.find(';', i);
    if (semi == std::string_view::npos) return false;
    const std::string_view ref = v.substr(i + 1, semi - i - 1);
    // i moves past the ';' before the checks; on false the caller rejects, so that position is
    // never used.
    i = semi + 1;
    if (ref == "amp") return out.push_back('&'), true;
    if (ref == "lt") return out.push_back('<'), true;
    if (ref == "gt") return out.push_back('>'), true;
    if (ref == "quot") return out.push_back('"'), true;
    if (ref == "apos") return out.push_back('\''), true;
    if (ref.size() < 2 || ref[0] != '#') return false;
    std::uint32_t cp = 0;
    // Only a lowercase 'x' marks hex: "&#X41;" fails on the digit 'X'. "&#x41;" gives cp = 4 * 16
    // + 1 = 65.
    const bool hex = ref[1] == 'x';
    const std::string_view digits = ref.substr(hex ? 2 : 1);
    // Eight digits at most keep cp within 32 bits (0xFFFFFFFF, or 99999999 in decimal), so the sum
    // below cannot wrap; "&#x;" has no digits and fails.
    if (digits.empty() || digits.size() > 8) return false;
    for (char c : digits) {
        std::uint32_t d;
        if (c >= '0' && c <= '9') {
            d = static_cast<std::uint32_t>(c - '0');
        } else if (hex && c >= 'a' && c <= 'f') {
            d = static_cast<std::uint32_t>(c - 'a' + 10);
        } else if (hex && c >= 'A' && c <= 'F') {
            d = static_cast<std::uint32_t>(c - 'A' + 10);
        } else {
            return false;
        }
        cp = cp * (hex ? 16 : 10) + d;
    }
    if (!IsXmlChar(cp)) return false;
    AppendUtf8(out, cp);
    return true;
}

// Decodes an attribute value with references, line ends, white space or
// non-ASCII text: references resolved, CR LF, CR, LF and tab each become
// one space. False on anything a conforming parser would reject.
bool DecodeValue(std::string_view v, std::string& out) {
    std::size_t i = 0;
    while (i < v.size()) {
        const auto c = static_cast<unsigned char>(v[i]);
        if (c == '&') {
            if (!DecodeReference(v, i, out)) return false;
        } else if (c == '\r') {
            out.push_back(' ');
            // The LF after a CR is consumed with it, so "a", CR, LF, "b" gives "a b".
            i += (i + 1 < v.size() && v[i + 1] == '\n') ? 2 : 1;
        } else if (c == '\n' || c == '\t') {
            out.push_back(' ');
            ++i;
        } else if (c < 0x20 || c == '<') {
            return false;
        } else if (c >= 0x80) {
            // XmlUtf8Length gives 0 for a sequence it does not accept; accepted bytes are copied
            // as they stand.
            const std::size_t len = XmlUtf8Length(v, i);
            if (len == 0) return false;
            out.append(v.data() + i, len);
            i += len;
        } else {
            out.push_back(static_cast<char>(c));
            ++i;
        }
    }
    return true;
}

// Bytes that send a value to DecodeValue.
struct SpecialTable {
    // A value with none of these bytes is printable ASCII with nothing to decode or normalise, so
    // it is passed on as a view into the read buffer.
    bool t[256] = {};
    constexpr SpecialTable() {
        for (int c = 0; c < 0x20; ++c) t[c] = true;
        for (int c = 0x80; c < 0x100; ++c) t[c] = true;
        t[static_cast<unsigned char>('&')] = true;
        t[static_cast<unsigned char>('<')] = true;
    }
};
constexpr SpecialTable kSpecial;

class Scanner {
public:
    // Bytes from pos_ up to end_ have been read from fd but not yet consumed.
    Scanner(int fd, SimpleXmlHandler& handler) : fd_(fd), handler_(handler) { buffer_.resize(kChunk); }

    bool Run() {
        bool first = true;
        for (;;) {
            // More is read only once everything buffered is consumed; a failing Refill here means
            // end of file or failed_, and the result below tells them apart.
            if (pos_ == end_ && !Refill()) break;
            if (pos_ == end_) break; // end of file
            if (first) {
                first = false;
                // Runs once, on the first buffered bytes; the loop then goes on from the new pos_.
                if (!SkipBomAndDeclaration()) return false;
                continue;
            }
            const char c = buffer_[pos_];
            if (c != '<') {
                if (!IsSpace(c)) return false; // text is left to the full parser
                ++pos_;
                continue;
            }
            std::size_t used = 0;
            const Step step = Markup(used);
            if (step == Step::Reject) return false;
            if (step == Step::Incomplete) {
                // The same '<' is tried again after more bytes arrive; at end of file it can never
                // complete.
                if (eof_ || !Refill()) return false;
                continue;
            }
            pos_ += used;
        }
        // True only when nothing failed, one root was opened and closed, and nothing is left open;
        // a file holding only white space is false.
        return !failed_ && rootDone_ && names_.empty();
    }

private:
    // Moves the unread rest to the front and reads more; grows the buffer
    // when the rest fills it. False at end of file or on a read error.
    bool Refill() {
        // Once end of file is seen no further read is tried.
        if (eof_) return false;
        if (pos_ > 0) {
            // Moving the bytes invalidates every view into buffer_, so views handed to the handler
            // hold only during its call.
            std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
            end_ -= pos_;
            pos_ = 0;
        }
        // The unread rest fills the buffer only when one construct is longer than it; the buffer
        // then doubles, and at kMaxBuffer the scan fails instead.
        if (end_ == buffer_.size()) {
            if (buffer_.size() >= kMaxBuffer) {
                failed_ = true;
                return false;
            }
            buffer_.resize(buffer_.size() * 2);
        }
        ssize_t n;
        do {
            n = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
        } while (n < 0 && errno == EINTR);
        if (n < 0) {
            failed_ = true;
            return false;
        }
        if (n == 0) {
            eof_ = true;
            return false;
        }
        end_ += static_cast<std::size_t>(n);
        return true;
    }

    bool SkipBomAndDeclaration() {
        // Both fit in the first read unless the file is shorter.
        std::string_view head(buffer_.data() + pos_, end_ - pos_);
        if (head.substr(0, 3) == "\xEF\xBB\xBF") {
            pos_ += 3;
            head.remove_prefix(3);
        }
        // Without "<?" nothing is skipped; white space after the declaration is skipped by Run.
        if (head.substr(0, 2) == "<?") {
            if (head.substr(0, kDeclaration.size()) != kDeclaration) return false;
            pos_ += kDeclaration.size();
        }
        return true;
    }

    Step Markup(std::size_t& used) {
        const char* p = buffer_.data() + pos_;
        const std::size_t avail = end_ - pos_;
        // The second byte picks the construct: '!' comment, '?' processing instruction, '/' end
        // tag, anything else a start tag.
        if (avail < 2) return Step::Incomplete;
        if (p[1] == '!') return Comment(p, avail, used);
        if (p[1] == '?') return Step::Reject; // processing instructions
        if (p[1] == '/') return EndTag(p, avail, used);
        return StartTag(p, avail, used);
    }

    Step Comment(const char* p, std::size_t avail, std::size_t& used) {
        if (avail < 4) return Step::Incomplete;
        if (std::memcmp(p, "<!--", 4) != 0) return Step::Reject; // DOCTYPE, CDATA
        const std::string_view rest(p + 4, avail - 4);
        const std::size_t close = rest.find("--");
        // The '>' after "--" must be buffered as well; otherwise more is read and the comment is
        // scanned again from its start.
        if (close == std::string_view::npos || close + 2 >= rest.size()) return Step::Incomplete;
        if (rest[close + 2] != '>') return Step::Reject; // "--" inside a comment
        const std::string_view body = rest.substr(0, close);
        // The body must be valid UTF-8 with no control bytes other than tab, CR and LF.
        for (std::size_t i = 0; i < body.size();) {
            const auto c = static_cast<unsigned char>(body[i]);
            if (c >= 0x80) {
                const std::size_t len = XmlUtf8Length(body, i);
                if (len == 0) return Step::Reject;
                i += len;
            } else {
                if (c < 0x20 && !IsSpace(static_cast<char>(c))) return Step::Reject;
                ++i;
            }
        }
        // "<!--", the body and "-->": for "<!--x-->" close is 1 and used is 4 + 1 + 3 = 8.
        used = 4 + close + 3;
        return Step::Done;
    }

    // Reads a name at p[i]; 0 when there is none, npos when the buffer ends in it.
    static std::size_t NameLength(const char* p, std::size_t avail, std::size_t i) {
        if (i >= avail) return std::string_view::npos;
        if (!IsNameStart(p[i])) return 0;
        std::size_t j = i + 1;
        while (j < avail && IsNameChar(p[j])) ++j;
        // A name touching the buffer's end may go on in the next read, so it counts as incomplete;
        // if the file ends there, Run fails.
        if (j >= avail) return std::string_view::npos;
        return j - i;
    }

    Step EndTag(const char* p, std::size_t avail, std::size_t& used) {
        const std::size_t n = NameLength(p, avail, 2);
        if (n == std::string_view::npos) return Step::Incomplete;
        // An end tag with no open element rejects; white space may come before '>'.
        if (n == 0 || names_.empty()) return Step::Reject;
        std::size_t i = 2 + n;
        while (i < avail && IsSpace(p[i])) ++i;
        if (i >= avail) return Step::Incomplete;
        if (p[i] != '>') return Step::Reject;
        if (std::string_view(p + 2, n) != names_.back()) return Step::Reject;
        names_.pop_back();
        // Depth passed is the closed element's own, the stack size before the pop.
        handler_.EndElement(names_.size() + 1);
        if (names_.empty()) rootDone_ = true;
        used = i + 1;
        return Step::Done;
    }

    Step StartTag(const char* p, std::size_t avail, std::size_t& used) {
        if (rootDone_) return Step::Reject; // a second root
        const std::size_t n = NameLength(p, avail, 1);
        if (n == std::string_view::npos) return Step::Incomplete;
        if (n == 0) return Step::Reject;
        const std::string_view name(p + 1, n);
        // Per-tag scratch: the handler's views into these hold only until the next start tag.
        attributes_.clear();
        decoded_.clear();
        decodedAt_.clear();
        std::size_t i = 1 + n;
        bool selfClosing = false;
        for (;;) {
            const std::size_t spaceStart = i;
            while (i < avail && IsSpace(p[i])) ++i;
            if (i >= avail) return Step::Incomplete;
            if (p[i] == '>') {
                ++i;
                break;
            }
            if (p[i] == '/') {
                if (i + 1 >= avail) return Step::Incomplete;
                if (p[i + 1] != '>') return Step::Reject;
                i += 2;
                selfClosing = true;
                break;
            }
            if (i == spaceStart) return Step::Reject; // attributes need space between them
            const std::size_t an = NameLength(p, avail, i);
            if (an == std::string_view::npos) return Step::Incomplete;
            if (an == 0) return Step::Reject;
            const std::string_view attrName(p + i, an);
            // Namespace declarations are left to the full parser ("xmlns:"
            // and "xml:" names stop at their colon and are refused below).
            if (attrName == "xmlns") return Step::Reject;
            i += an;
            while (i < avail && IsSpace(p[i])) ++i;
            if (i >= avail) return Step::Incomplete;
            if (p[i] != '=') return Step::Reject;
            ++i;
            while (i < avail && IsSpace(p[i])) ++i;
            if (i >= avail) return Step::Incomplete;
            const char quote = p[i];
            if (quote != '"' && quote != '\'') return Step::Reject;
            ++i;
            // XML allows '>' inside a value, so only the matching quote ends it; none buffered yet
            // means incomplete.
            const void* close = std::memchr(p + i, quote, avail - i);
            if (!close) return Step::Incomplete;
            const std::size_t valueEnd = static_cast<std::size_t>(static_cast<const char*>(close) - p);
            const std::string_view raw(p + i, valueEnd - i);
            bool plain = true;
            for (char c : raw) {
                if (kSpecial.t[static_cast<unsigned char>(c)]) {
                    plain = false;
                    break;
                }
            }
            for (const auto& a : attributes_)
                if (a.name == attrName) return Step::Reject; // given twice
            if (plain) {
                // A view straight into buffer_, valid until the next Refill moves it.
                attributes_.push_back({attrName, raw});
            } else {
                // start is this value's offset in decoded_, which holds all decoded values of the
                // tag one after another.
                const std::size_t start = decoded_.size();
                if (!DecodeValue(raw, decoded_)) return Step::Reject;
                // Views into decoded_ are made once it stops growing.
                decodedAt_.push_back({attributes_.size(), start, decoded_.size() - start});
                attributes_.push_back({attrName, {}});
            }
            i = valueEnd + 1;
            // The check follows the push, so 256 attributes pass and the 257th rejects.
            if (attributes_.size() > 256) return Step::Reject;
        }
        // decoded_ no longer grows here, so its data pointer is final for these views.
        for (const auto& d : decodedAt_)
            attributes_[d.index].value = std::string_view(decoded_.data() + d.offset, d.length);

        const std::size_t depth = names_.size() + 1;
        // A handler refusing an element ends the scan like any other rejection.
        if (!handler_.StartElement(depth, name, attributes_)) return Step::Reject;
        if (selfClosing) {
            handler_.EndElement(depth);
            // A self-closing root is the whole document: only white space and comments may follow
            // it.
            if (depth == 1) rootDone_ = true;
        } else {
            // Copied, as the buffer the name points into can move before the end tag.
            names_.emplace_back(name);
        }
        used = i;
        return Step::Done;
    }

    // Where one decoded value sits: its attribute's index in attributes_ and its offset and length
    // in decoded_.
    struct Decoded {
        std::size_t index;
        std::size_t offset;
        std::size_t length;
    };

    int fd_;
    SimpleXmlHandler& handler_;
    std::string buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool eof_ = false;
    // Set by a read error or by a construct too long for kMaxBuffer; the loop then ends as at end
    // of file, and this flag makes Run return false.
    bool failed_ = false;
    bool rootDone_ = false;
    // Open elements, innermost last; its size plus one is the depth of the next start tag.
    std::vector<std::string> names_;
    std::vector<XmlAttribute> attributes_;
    std::string decoded_;
    std::vector<Decoded> decodedAt_;
};

} // namespace

// Reads from fd's current position and leaves fd open.
bool ScanSimpleXml(int fd, SimpleXmlHandler& handler) {
    Scanner scanner(fd, handler);
    return scanner.Run();
}

} // namespace varnolt
