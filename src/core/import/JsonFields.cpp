/*
 * Checks that a text is one JSON object and copies chosen top-level members out of it in a single
 * pass. JsonScanner walks the text with one index by recursive descent: Object and Array call
 * Value for each element, and Value calls back into them for nested ones, counting depth so no
 * more than kMaxDepth levels are followed. Only the outermost Object gets the field list; nested
 * objects are scanned with none, so a name inside them never matches. ReadJsonFields resets every
 * found flag, drops leading blanks and then requires the object to end the text.
 */
#include "import/JsonFields.h"

#include <cstdint>

namespace varnolt {

namespace {

// Nesting deeper than this is refused rather than followed: no archive
// index needs it, and it keeps the recursion bounded.
constexpr int kMaxDepth = 32;

class JsonScanner {
public:
    explicit JsonScanner(std::string_view text) : s_(text) {}

    // fields is null for nested objects; depth starts at 0, so an object 33 levels in is refused.
    bool Object(std::span<JsonField>* fields, int depth) {
        if (depth > kMaxDepth || !Take('{')) return false;
        Space();
        // "{}" is accepted, but after a comma another member must follow: in "{\"a\":1,}" String
        // finds no quote and fails.
        if (Take('}')) return true;
        while (true) {
            Space();
            // key_ is a reused buffer that String appends to, so it is cleared for each member.
            key_.clear();
            if (!String(&key_)) return false;
            Space();
            if (!Take(':')) return false;
            Space();
            JsonField* wanted = nullptr;
            if (fields) {
                // If a name is listed twice, the last matching field gets the value.
                for (JsonField& f : *fields)
                    if (f.name == key_) wanted = &f;
            }
            // With no wanted field the value is only checked and passed over.
            if (!Value(wanted, depth)) return false;
            Space();
            if (Take('}')) return true;
            if (!Take(',')) return false;
        }
    }

    bool AtEnd() {
        Space();
        return i_ == s_.size();
    }

private:
    bool Take(char c) {
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    void Space() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
    }

    bool Value(JsonField* wanted, int depth) {
        if (i_ >= s_.size()) return false;
        const char c = s_[i_];
        if (c == '"') {
            std::string* out = wanted ? wanted->value : nullptr;
            // Cleared first, so a key repeated in the object leaves the later value rather than
            // both joined.
            if (out) out->clear();
            if (!String(out)) return false;
            if (wanted) wanted->found = true;
            return true;
        }
        // Nested containers get no field to fill.
        if (c == '{') return Object(nullptr, depth + 1);
        if (c == '[') return Array(depth + 1);
        const std::size_t start = i_;
        // A bare token runs to the next delimiter or blank: "200}" gives "200".
        while (i_ < s_.size() && s_[i_] != ',' && s_[i_] != '}' && s_[i_] != ']' && s_[i_] != ' ' && s_[i_] != '\t' &&
               s_[i_] != '\n' && s_[i_] != '\r')
            ++i_;
        const std::string_view token = s_.substr(start, i_ - start);
        if (token.empty()) return false;
        // null matches the member but sets neither the value nor found.
        if (token == "null") return true;
        // Any other bare word, such as "nan" or "tru", fails the whole object.
        if (token != "true" && token != "false" && !Number(token)) return false;
        if (wanted && wanted->value) {
            wanted->value->assign(token);
            wanted->found = true;
        }
        return true;
    }

    // Optional minus, at least one digit, an optional fraction with digits and an optional
    // exponent with sign and digits, taking the whole token: "-1.5e+3" passes, "1." and "-" fail.
    static bool Number(std::string_view t) {
        std::size_t k = 0;
        if (k < t.size() && t[k] == '-') ++k;
        const std::size_t digits = k;
        while (k < t.size() && t[k] >= '0' && t[k] <= '9') ++k;
        if (k == digits) return false;
        if (k < t.size() && t[k] == '.') {
            const std::size_t frac = ++k;
            while (k < t.size() && t[k] >= '0' && t[k] <= '9') ++k;
            if (k == frac) return false;
        }
        if (k < t.size() && (t[k] == 'e' || t[k] == 'E')) {
            ++k;
            if (k < t.size() && (t[k] == '+' || t[k] == '-')) ++k;
            const std::size_t exp = k;
            while (k < t.size() && t[k] >= '0' && t[k] <= '9') ++k;
            if (k == exp) return false;
        }
        return k == t.size();
    }

    bool Array(int depth) {
        if (depth > kMaxDepth || !Take('[')) return false;
        Space();
        if (Take(']')) return true;
        while (true) {
            Space();
            if (!Value(nullptr, depth)) return false;
            Space();
            if (Take(']')) return true;
            if (!Take(',')) return false;
        }
    }

    // Writes 1 to 4 bytes by range; U+00E9 becomes C3 A9. Values reach at most U+10FFFF, the top
    // of a surrogate pair.
    static void AppendUtf8(std::string* out, std::uint32_t cp) {
        if (cp < 0x80) {
            out->push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }

    bool Hex4(std::uint32_t* value) {
        // Four characters must remain; a bad digit fails the whole parse, so the advanced index
        // does not matter.
        if (i_ + 4 > s_.size()) return false;
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = s_[i_++];
            v <<= 4;
            if (c >= '0' && c <= '9')
                v |= static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                v |= static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                v |= static_cast<std::uint32_t>(c - 'A' + 10);
            else
                return false;
        }
        *value = v;
        return true;
    }

    // A string; its decoded text appended to *out when out is given.
    bool String(std::string* out) {
        if (!Take('"')) return false;
        while (i_ < s_.size()) {
            const char c = s_[i_++];
            if (c == '"') return true;
            // Raw control characters below 0x20 are refused inside a string.
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                if (out) out->push_back(c);
                continue;
            }
            if (i_ >= s_.size()) return false;
            const char e = s_[i_++];
            char plain = 0;
            switch (e) {
            case '"': plain = '"'; break;
            case '\\': plain = '\\'; break;
            case '/': plain = '/'; break;
            case 'b': plain = '\b'; break;
            case 'f': plain = '\f'; break;
            case 'n': plain = '\n'; break;
            case 'r': plain = '\r'; break;
            case 't': plain = '\t'; break;
            case 'u': {
                std::uint32_t cp = 0;
                if (!Hex4(&cp)) return false;
                if (cp >= 0xD800 && cp <= 0xDBFF && i_ + 1 < s_.size() && s_[i_] == '\\' && s_[i_ + 1] == 'u') {
                    const std::size_t back = i_;
                    i_ += 2;
                    std::uint32_t low = 0;
                    if (Hex4(&low) && low >= 0xDC00 && low <= 0xDFFF) {
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    } else {
                        // With no valid low half the index goes back, so the next escape is read
                        // on its own and the high half becomes U+FFFD.
                        i_ = back;
                    }
                }
                // A lone surrogate cannot be written as UTF-8.
                if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;
                if (out) AppendUtf8(out, cp);
                continue;
            }
            default: return false;
            }
            if (out) out->push_back(plain);
        }
        // The text ended before the closing quote.
        return false;
    }

    std::string_view s_;
    std::size_t i_ = 0;
    std::string key_;
};

} // namespace

bool ReadJsonFields(std::string_view text, std::span<JsonField> fields) {
    // Reset on every call, so no flag from an earlier text is left standing.
    for (JsonField& f : fields) f.found = false;
    while (!text.empty() &&
           (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r'))
        text.remove_prefix(1);
    JsonScanner scanner(text);
    // After the object only blanks may follow.
    return scanner.Object(&fields, 0) && scanner.AtEnd();
}

} // namespace varnolt
