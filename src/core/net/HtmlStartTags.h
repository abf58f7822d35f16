#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace varnolt {

// An attribute as written in the page: name in its own letter case, value
// with its character references not yet read (DecodeAttributeValue). An
// attribute written without a value has an empty one.
struct HtmlAttribute {
    std::string_view name;
    std::string_view value;
};

// Start tags of an HTML page in page order, read the way a browser's
// tokenizer reads them, without building a tree:
// - comments (also "<!-->" and "<!--->"), doctypes, "<?...>", "<!...>"
//   and "</...>" give no start tags; a tag cut off by the end of the page
//   is dropped;
// - the text of script, style, xmp, iframe, noembed and noframes, and of
//   title and textarea, is not markup, up to the element's own end tag;
//   after <plaintext> nothing is;
// - noscript is read as a browser without scripts reads it: its content is
//   markup (the links a site offers its visitors without scripts are its
//   pages too);
// - script text is not read for the "<!--<script>" escapes: a "</script"
//   inside a script's comment ends the script;
// - tags inside <svg> and <math> are read as HTML tags.
// InHead() tells whether the tag belongs to the document's head: true until
// the body starts, written or implied (by a tag that does not belong in the
// head, by text other than blanks, by </body>, </html> or </br>), or a
// <frameset> starts.
// The scanner refers to the page's text: the page must outlive it, and a
// tag's views are valid until the next call of Next().
class HtmlStartTags {
public:
    explicit HtmlStartTags(std::string_view html);

    // Moves to the next start tag; false at the end of the page.
    bool Next();

    std::string_view Name() const { return name_; }
    bool InHead() const { return inHead_; }
    const std::vector<HtmlAttribute>& Attributes() const { return attributes_; }

    // True when the tag's name is lowerName, letter case aside.
    bool Is(std::string_view lowerName) const { return LowerName() == lowerName; }
    // The first attribute of that name (letter case aside), as later ones
    // of the same name do not count; nullptr when the tag has none.
    const HtmlAttribute* Find(std::string_view lowerName) const;

private:
    enum class TagEnd { kComplete, kCutOff };
    TagEnd ReadTag();
    void SkipComment();
    void SkipToGreaterThan();
    void SkipRawText();
    void NoteText(std::size_t from, std::size_t to);
    void NoteStartTag();
    // The name in lower case when it is no longer than any name the scanner
    // or its callers look for; empty otherwise.
    std::string_view LowerName() const { return {lowerName_, lowerNameLength_}; }

    std::string_view html_;
    std::size_t pos_ = 0;
    std::string_view name_;
    static constexpr std::size_t kMaxKnownNameLength = 10;
    char lowerName_[kMaxKnownNameLength];
    std::size_t lowerNameLength_ = 0;
    std::vector<HtmlAttribute> attributes_;
    bool inHead_ = true;
    bool plainText_ = false;
    // Set after a start tag whose text is not markup: its lower-case name.
    std::string_view rawTextEnd_;
};

// An attribute value with its character references read as a browser reads
// them in attribute values: "&#38;", "&#x26;", named references ending in
// ";" (the names of HTML 4), the old names a browser takes also without
// ";" ("&amp", "&copy", ...) unless "=", a letter or a digit follows; every
// other "&" is kept as written.
std::string DecodeAttributeValue(std::string_view raw);
// The same, appended to out.
void AppendDecodedAttributeValue(std::string& out, std::string_view raw);

} // namespace varnolt
