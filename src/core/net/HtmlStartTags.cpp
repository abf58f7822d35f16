/*
 * Reads an HTML page's start tags in one forward pass over a view of its text, without copying it.
 * Next() looks for each "<", decides from the next character what follows, and on a letter calls
 * ReadTag, which fills the name, a lower-case copy of short names and the attribute views.
 * NoteText and NoteStartTag keep the state that carries between calls: whether the head is still
 * open, the end name of a raw-text element (skipped by SkipRawText at the start of the next call)
 * and whether plaintext has begun. The second half reads character references in attribute values:
 * numeric ones, names looked up in libxml2's HTML entity table, and old names written without ";".
 */
#include "net/HtmlStartTags.h"

#include <libxml/HTMLparser.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "text/Case.h"
#include "text/Utf8.h"

namespace varnolt {

namespace {

// A tag of more attributes than this is still read to its end, but only
// its first ones are kept: a page must not make the scanner hold one entry
// for every few bytes of it.
constexpr std::size_t kMaxTagAttributes = 1000;

// What a character is to the tag reader, one table lookup a character.
enum CharClass : unsigned char {
    kSpace = 1,         // blank between a tag's parts
    kEndsName = 2,      // ends a tag or attribute name: blank, "/" or ">"
    kEndsAttribute = 4, // ends an attribute name: the same and "="
    kEndsValue = 8,     // ends an unquoted value: blank or ">"
};

// Each blank gets all four flags, so one lookup answers every question the reader asks; a
// character with no flags, quotes and "<" included, continues whatever name or value it is in.
constexpr std::array<unsigned char, 256> MakeCharClasses() {
    std::array<unsigned char, 256> classes{};
    // Only these five bytes are blanks to the tag reader; a vertical tab, for one, is part of a
    // name.
    for (const unsigned char c : {' ', '\n', '\t', '\r', '\f'})
        classes[c] = kSpace | kEndsName | kEndsAttribute | kEndsValue;
    classes['/'] = kEndsName | kEndsAttribute;
    classes['>'] = kEndsName | kEndsAttribute | kEndsValue;
    classes['='] = kEndsAttribute;
    return classes;
}

constexpr std::array<unsigned char, 256> kCharClasses = MakeCharClasses();

// The cast to unsigned char makes bytes above 0x7F index entries 128 to 255 instead of a negative
// position.
bool HasClass(char c, CharClass what) { return (kCharClasses[static_cast<unsigned char>(c)] & what) != 0; }

bool IsTagSpace(char c) { return HasClass(c, kSpace); }

// ASCII letters only: a letter after "<" or "</" is what makes a tag, so "<1" or "<" followed by a
// non-ASCII byte is text.
bool IsAsciiAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsAsciiAlnum(char c) { return IsAsciiAlpha(c) || (c >= '0' && c <= '9'); }

// No entry of the lists is empty, so the empty lower name of an over-long tag name never matches.
template <std::size_t N>
bool IsOneOf(std::string_view lowerName, const std::array<std::string_view, N>& names) {
    return std::find(names.begin(), names.end(), lowerName) != names.end();
}

// Elements whose text is not markup, up to their own end tag.
constexpr std::array<std::string_view, 8> kRawTextElements = {"script",  "style",    "xmp",   "iframe",
                                                              "noembed", "noframes", "title", "textarea"};

// Start tags that keep the head open.
constexpr std::array<std::string_view, 13> kHeadElements = {"html",   "head",     "base",    "basefont", "bgsound",
                                                            "link",   "meta",     "title",   "noscript", "style",
                                                            "script", "template", "noframes"};

// End tags that start the body when the head is still open.
constexpr std::array<std::string_view, 3> kBodyStartingEndTags = {"body", "html", "br"};

} // namespace

HtmlStartTags::HtmlStartTags(std::string_view html) : html_(html) {}

const HtmlAttribute* HtmlStartTags::Find(std::string_view lowerName) const {
    for (const HtmlAttribute& attribute : attributes_)
        if (EqualsNoCase(attribute.name, lowerName)) return &attribute;
    return nullptr;
}

// Raw text left by the previous start tag is skipped first, so its content yields no tags. The
// loop then passes text up to each "<" and either returns at a complete start tag or skips an end
// tag, comment, doctype or processing instruction and goes on. At the end the tag fields are
// cleared, so no stale views remain after false is returned.
bool HtmlStartTags::Next() {
    const std::size_t size = html_.size();
    if (!rawTextEnd_.empty()) SkipRawText();
    while (pos_ < size) {
        // After <plaintext> the rest of the page is text; it matters only for closing the head.
        if (plainText_) {
            NoteText(pos_, size);
            pos_ = size;
            break;
        }
        const void* found = std::memchr(html_.data() + pos_, '<', size - pos_);
        const std::size_t lt = found ? static_cast<std::size_t>(static_cast<const char*>(found) - html_.data()) : size;
        NoteText(pos_, lt);
        // Covers both a "<" as the last byte (lt == size - 1) and no "<" at all (lt == size, an
        // empty range).
        if (lt + 1 >= size) {
            // A "<" at the very end is text.
            NoteText(lt, size);
            pos_ = size;
            break;
        }
        const char next = html_[lt + 1];
        if (IsAsciiAlpha(next)) {
            pos_ = lt + 1;
            // A tag the page ends inside, such as an unclosed quote, ends the scan: everything
            // after its start belongs to the tag, so nothing more can be read.
            if (ReadTag() == TagEnd::kCutOff) {
                pos_ = size;
                break;
            }
            // Noted before returning, so InHead() already counts this tag: a tag that does not
            // belong in the head reports false.
            NoteStartTag();
            return true;
        }
        if (next == '/') {
            if (lt + 2 >= size) {
                NoteText(lt, size);
                pos_ = size;
            } else if (IsAsciiAlpha(html_[lt + 2])) {
                pos_ = lt + 2;
                if (ReadTag() == TagEnd::kCutOff) {
                    pos_ = size;
                    break;
                }
                // End tags give no start tag; their name and attributes are read only to find
                // where they end and whether they close the head.
                if (inHead_ && IsOneOf(LowerName(), kBodyStartingEndTags)) inHead_ = false;
            } else if (html_[lt + 2] == '>') {
                pos_ = lt + 3;
            } else {
                // Anything else after "</", as in "</ x>" or "</#>", is skipped up to the next
                // ">".
                pos_ = lt + 2;
                SkipToGreaterThan();
            }
        } else if (next == '!') {
            // "<!--" opens a comment; any other "<!" (a doctype, for one) runs to the next ">".
            pos_ = lt + 2;
            if (html_.substr(pos_, 2) == "--") {
                pos_ += 2;
                SkipComment();
            } else {
                SkipToGreaterThan();
            }
        } else if (next == '?') {
            pos_ = lt + 1;
            SkipToGreaterThan();
        } else {
            // Any other "<", as in "< b" or "<3", is text and so can end an open head.
            NoteText(lt, lt + 1);
            pos_ = lt + 1;
        }
    }
    name_ = {};
    lowerNameLength_ = 0;
    attributes_.clear();
    return false;
}

// Starts at the first letter of the name and stops past ">". Names end at a blank, "/" or ">", so
// "<a/href=x>" gives name "a" and attribute href. kCutOff means the page ended first, and the tag
// is then dropped.
HtmlStartTags::TagEnd HtmlStartTags::ReadTag() {
    const std::size_t size = html_.size();
    const std::size_t nameStart = pos_;
    while (pos_ < size && !HasClass(html_[pos_], kEndsName)) ++pos_;
    name_ = html_.substr(nameStart, pos_ - nameStart);
    // A name longer than kMaxKnownNameLength gets an empty lower name, so Is() and the element
    // lists never match it.
    lowerNameLength_ = name_.size() <= kMaxKnownNameLength ? name_.size() : 0;
    for (std::size_t i = 0; i < lowerNameLength_; ++i) lowerName_[i] = AsciiLower(name_[i]);
    attributes_.clear();
    const auto skipSpaces = [&] {
        while (pos_ < size && IsTagSpace(html_[pos_])) ++pos_;
    };
    // Past the cap, attributes are still parsed, so the tag ends at the right ">", but not stored.
    const auto keep = [&](std::string_view name, std::string_view value) {
        if (attributes_.size() < kMaxTagAttributes) attributes_.push_back({name, value});
    };
    for (;;) {
        // A "/" between attributes only marks a self-closing tag, which
        // changes nothing for HTML elements.
        while (pos_ < size && (IsTagSpace(html_[pos_]) || html_[pos_] == '/')) ++pos_;
        if (pos_ >= size) return TagEnd::kCutOff;
        if (html_[pos_] == '>') {
            ++pos_;
            return TagEnd::kComplete;
        }
        // The first character belongs to the name whatever it is, "=" too.
        const std::size_t attributeStart = pos_++;
        while (pos_ < size && !HasClass(html_[pos_], kEndsAttribute)) ++pos_;
        const std::string_view name = html_.substr(attributeStart, pos_ - attributeStart);
        skipSpaces();
        if (pos_ >= size) return TagEnd::kCutOff;
        // Without "=" the value is empty and what follows is read as the next attribute: "<a
        // download href=x>" gives download and href.
        if (html_[pos_] != '=') {
            keep(name, {});
            continue;
        }
        ++pos_;
        skipSpaces();
        if (pos_ >= size) return TagEnd::kCutOff;
        const char quote = html_[pos_];
        // A quoted value may hold blanks and ">"; a quote that is never closed leaves the tag cut
        // off.
        if (quote == '"' || quote == '\'') {
            const std::size_t close = html_.find(quote, pos_ + 1);
            if (close == std::string_view::npos) return TagEnd::kCutOff;
            keep(name, html_.substr(pos_ + 1, close - pos_ - 1));
            pos_ = close + 1;
        } else if (quote == '>') {
            keep(name, {});
        } else {
            // An unquoted value ends only at a blank or ">", so "/" stays in it: "href=/a/" keeps
            // "/a/".
            const std::size_t valueStart = pos_;
            while (pos_ < size && !HasClass(html_[pos_], kEndsValue)) ++pos_;
            keep(name, html_.substr(valueStart, pos_ - valueStart));
        }
    }
}

// pos_ is just past "<!--". The comment ends at "-->" or "--!>"; one never closed takes the rest
// of the page.
void HtmlStartTags::SkipComment() {
    // "<!-->" and "<!--->" are whole (empty) comments.
    if (html_.substr(pos_, 1) == ">") {
        pos_ += 1;
        return;
    }
    if (html_.substr(pos_, 2) == "->") {
        pos_ += 2;
        return;
    }
    for (;;) {
        const std::size_t dashes = html_.find("--", pos_);
        if (dashes == std::string_view::npos) {
            pos_ = html_.size();
            return;
        }
        const std::string_view after = html_.substr(dashes + 2, 2);
        if (!after.empty() && after[0] == '>') {
            pos_ = dashes + 3;
            return;
        }
        if (after == "!>") {
            pos_ = dashes + 4;
            return;
        }
        // Restarting one byte on finds a run of three dashes: in "--->" the match at the second
        // dash is followed by ">".
        pos_ = dashes + 1;
    }
}

void HtmlStartTags::SkipToGreaterThan() {
    const std::size_t gt = html_.find('>', pos_);
    pos_ = gt == std::string_view::npos ? html_.size() : gt + 1;
}

// Moves pos_ to the "<" of the element's end tag, so the main loop reads that end tag (which may
// close the head), or to the page's end when none follows. rawTextEnd_ is cleared first so it acts
// once.
void HtmlStartTags::SkipRawText() {
    const std::string_view end = rawTextEnd_;
    rawTextEnd_ = {};
    const std::size_t size = html_.size();
    for (;;) {
        const std::size_t lt = html_.find("</", pos_);
        if (lt == std::string_view::npos) {
            pos_ = size;
            return;
        }
        // Only the element's own name ends it, and only as a whole word.
        const std::size_t after = lt + 2 + end.size();
        // For script, "</scripts>" is passed over while "</SCRIPT >" ends it; a "</script" with
        // nothing after it matches nothing.
        if (after < size && EqualsNoCase(html_.substr(lt + 2, end.size()), end) &&
            (IsTagSpace(html_[after]) || html_[after] == '/' || html_[after] == '>')) {
            pos_ = lt;
            return;
        }
        pos_ = lt + 1;
    }
}

// Checked only while the head is open, so text after the head costs no extra scan.
void HtmlStartTags::NoteText(std::size_t from, std::size_t to) {
    if (!inHead_) return;
    for (std::size_t i = from; i < to; ++i) {
        if (!IsTagSpace(html_[i])) {
            inHead_ = false;
            return;
        }
    }
}

// A tag outside kHeadElements closes the head for good; nothing reopens it.
void HtmlStartTags::NoteStartTag() {
    const std::string_view name = LowerName();
    if (inHead_ && !IsOneOf(name, kHeadElements)) inHead_ = false;
    // rawTextEnd_ points into the constant list, not into lowerName_, so it stays valid when the
    // next tag overwrites that buffer.
    if (const auto raw = std::find(kRawTextElements.begin(), kRawTextElements.end(), name);
        raw != kRawTextElements.end())
        rawTextEnd_ = *raw;
    else if (name == "plaintext")
        plainText_ = true;
}

namespace {

// Names a browser reads also without the closing ";", longest six letters.
constexpr std::array<std::string_view, 106> kLegacyEntityNames = {
    "AElig",  "AMP",    "Aacute", "Acirc",  "Agrave", "Aring",  "Atilde", "Auml",   "COPY",   "Ccedil", "ETH",
    "Eacute", "Ecirc",  "Egrave", "Euml",   "GT",     "Iacute", "Icirc",  "Igrave", "Iuml",   "LT",     "Ntilde",
    "Oacute", "Ocirc",  "Ograve", "Oslash", "Otilde", "Ouml",   "QUOT",   "REG",    "THORN",  "Uacute", "Ucirc",
    "Ugrave", "Uuml",   "Yacute", "aacute", "acirc",  "acute",  "aelig",  "agrave", "amp",    "aring",  "atilde",
    "auml",   "brvbar", "ccedil", "cedil",  "cent",   "copy",   "curren", "deg",    "divide", "eacute", "ecirc",
    "egrave", "eth",    "euml",   "frac12", "frac14", "frac34", "gt",     "iacute", "icirc",  "iexcl",  "igrave",
    "iquest", "iuml",   "laquo",  "lt",     "macr",   "micro",  "middot", "nbsp",   "not",    "ntilde", "oacute",
    "ocirc",  "ograve", "ordf",   "ordm",   "oslash", "otilde", "ouml",   "para",   "plusmn", "pound",  "quot",
    "raquo",  "reg",    "sect",   "shy",    "sup1",   "sup2",   "sup3",   "szlig",  "thorn",  "times",  "uacute",
    "ucirc",  "ugrave", "uml",    "uuml",   "yacute", "yen",    "yuml"};
constexpr std::size_t kLongestLegacyName = 6;
constexpr std::size_t kLongestEntityName = 8;

// The code point of a named reference, 0 when there is no such name. The
// table is the HTML parser's (the names of HTML 4); the upper-case spellings
// among the old names stand for their lower-case ones.
char32_t EntityValue(std::string_view name) {
    // libxml2 wants a NUL-terminated name, hence the bounded local copy; a longer name is taken as
    // unknown without a lookup.
    if (name.empty() || name.size() > kLongestEntityName) return 0;
    char text[kLongestEntityName + 1];
    std::memcpy(text, name.data(), name.size());
    text[name.size()] = '\0';
    const htmlEntityDesc* entity = htmlEntityLookup(reinterpret_cast<const xmlChar*>(text));
    if (!entity &&
        (name == "AMP" || name == "COPY" || name == "GT" || name == "LT" || name == "QUOT" || name == "REG")) {
        for (char& c : text) c = AsciiLower(c);
        entity = htmlEntityLookup(reinterpret_cast<const xmlChar*>(text));
    }
    // 0 works as "no such name" because no reference in the table has the value 0.
    return entity ? static_cast<char32_t>(entity->value) : 0;
}

// Reads the numeric reference after "&#" at raw[pos]; appends its character
// and returns the position after it, or returns pos when no digit follows.
std::size_t AppendNumericReference(std::string& out, std::string_view raw, std::size_t pos) {
    std::size_t i = pos;
    const bool hex = i < raw.size() && (raw[i] == 'x' || raw[i] == 'X');
    if (hex) ++i;
    const std::size_t digitsStart = i;
    std::uint32_t value = 0;
    for (; i < raw.size(); ++i) {
        const char c = raw[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            break;
        // Clamped at 0x110000, so a long digit run such as "&#99999999;" cannot overflow and still
        // becomes U+FFFD below.
        value = std::min<std::uint32_t>(value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit), 0x110000);
    }
    // "&#;" or "&#x;" reads no digit; the caller then writes "&" and copies the rest as text.
    if (i == digitsStart) return pos;
    if (i < raw.size() && raw[i] == ';') ++i;
    char32_t codePoint = value;
    // 0 and values past U+10FFFF become U+FFFD; 0x80 to 0x9F are read as windows-1252 bytes of
    // that value.
    if (value == 0 || value > 0x10FFFF)
        codePoint = kReplacementChar;
    else if (value >= 0x80 && value <= 0x9F)
        codePoint = Cp1252ToCodePoint(static_cast<unsigned char>(value));
    AppendUtf8(out, codePoint);
    return i;
}

} // namespace

// Text between references is copied unchanged. Each "&" is tried as a numeric reference, then as a
// name ending in ";", then as an old name without ";"; when none fits, "&" itself is written and
// scanning resumes just after it.
void AppendDecodedAttributeValue(std::string& out, std::string_view raw) {
    std::size_t i = 0;
    for (;;) {
        const std::size_t amp = raw.find('&', i);
        out.append(raw.substr(i, amp == std::string_view::npos ? std::string_view::npos : amp - i));
        if (amp == std::string_view::npos) return;
        i = amp + 1;
        if (i < raw.size() && raw[i] == '#') {
            const std::size_t after = AppendNumericReference(out, raw, i + 1);
            if (after == i + 1) {
                out += '&';
            } else {
                i = after;
            }
            continue;
        }
        std::size_t end = i;
        while (end < raw.size() && IsAsciiAlnum(raw[end])) ++end;
        const std::string_view name = raw.substr(i, end - i);
        // With ";" the whole run must be a known name: "&amp;" gives "&", while "&foo;" falls
        // through to the old names.
        if (end < raw.size() && raw[end] == ';') {
            if (const char32_t value = EntityValue(name)) {
                AppendUtf8(out, value);
                i = end + 1;
                continue;
            }
        }
        // The longest old name the text starts with; an "=", letter or digit
        // after it makes the whole a part of the value as written (query
        // strings like "?a=1&copy=2").
        std::size_t length = std::min(name.size(), kLongestLegacyName);
        // Tries the longest prefix first, from at most six letters down to two; with no match the
        // length ends at 1. In "&copy 2023" the prefix "copy" is read; in "&notit" the prefix
        // "not" matches but "i" follows, so the "&" stays.
        for (; length >= 2; --length) {
            const std::string_view prefix = name.substr(0, length);
            if (std::find(kLegacyEntityNames.begin(), kLegacyEntityNames.end(), prefix) != kLegacyEntityNames.end())
                break;
        }
        const std::size_t after = i + length;
        if (length >= 2 && !(after < raw.size() && (raw[after] == '=' || IsAsciiAlnum(raw[after])))) {
            AppendUtf8(out, EntityValue(name.substr(0, length)));
            i = after;
        } else {
            out += '&';
        }
    }
}

std::string DecodeAttributeValue(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    AppendDecodedAttributeValue(out, raw);
    return out;
}

} // namespace varnolt
