#include "generate/HtmlTemplate.h"

#include "generate/GenerateError.h"
#include "generate/GenerateTexts.h"
#include "generate/OutputPaths.h"
#include "text/Case.h"
#include "text/TextUtil.h"

namespace varnolt {

const char* PlaceholderText(Placeholder p) {
    switch (p) {
    case Placeholder::IndexedUrl: return "%INDEXEDURL%";
    case Placeholder::PageTitle: return "%PAGETITLE%";
    case Placeholder::AlternateColors: return "%ALTERNATECOLORS%";
    case Placeholder::MetaDescription: return "%METADESCRIPTION%";
    case Placeholder::PageNum: return "%PAGENUM%";
    case Placeholder::DomainName: return "%DOMAINNAME%";
    case Placeholder::PageNavLinks: return "%PAGENAVLINKS%";
    case Placeholder::Color1: return "%COLOR1%";
    case Placeholder::Color2: return "%COLOR2%";
    case Placeholder::Color3: return "%COLOR3%";
    case Placeholder::Color4: return "%COLOR4%";
    }
    return "";
}

namespace {

using Segment = HtmlTemplate::Segment;
using Part = HtmlTemplate::Part;

// Splits every literal segment at the occurrences of `find` (any case, or
// exact case), putting a segment of kind `kind` in their place. `lower` is
// the part's text in lower case: literals are found at the same offsets in
// it. Segments are views, so a template of a million placeholders costs a
// few words for each, not a string.
void SplitAt(Part& part, const std::string& lower, std::string_view find, int kind, bool noCase) {
    std::vector<Segment> out;
    out.reserve(part.segments.size() + 1);
    const std::string needle = noCase ? AsciiLower(find) : std::string(find);
    const std::string_view all = noCase ? std::string_view(lower) : std::string_view(part.text);
    for (const Segment& seg : part.segments) {
        if (seg.placeholder != HtmlTemplate::kLiteral) {
            out.push_back(seg);
            continue;
        }
        const std::string_view hay =
            all.substr(static_cast<std::size_t>(seg.text.data() - part.text.data()), seg.text.size());
        std::size_t start = 0;
        for (std::size_t at = hay.find(needle); at != std::string_view::npos; at = hay.find(needle, start)) {
            if (at > start) out.push_back({HtmlTemplate::kLiteral, seg.text.substr(start, at - start)});
            out.push_back({kind, {}});
            start = at + needle.size();
        }
        if (start < seg.text.size()) out.push_back({HtmlTemplate::kLiteral, seg.text.substr(start)});
    }
    part.segments = std::move(out);
}

// The part's literals split at the placeholders from..to (any case, in that
// order), then the repeat markers removed from them (any case).
void SplitPlaceholders(Part& part, const std::string& lower, Placeholder from, Placeholder to) {
    for (int p = static_cast<int>(from); p <= static_cast<int>(to); ++p)
        SplitAt(part, lower, PlaceholderText(static_cast<Placeholder>(p)), p, true);
    const std::string begin = AsciiLower(kRepeatBeginMarker);
    const std::string end = AsciiLower(kRepeatEndMarker);
    for (Segment& seg : part.segments) {
        if (seg.placeholder != HtmlTemplate::kLiteral) continue;
        const std::string_view hay = std::string_view(lower).substr(
            static_cast<std::size_t>(seg.text.data() - part.text.data()), seg.text.size());
        if (hay.find(begin) == std::string_view::npos && hay.find(end) == std::string_view::npos) continue;
        part.edited.push_back(
            ReplaceAllNoCase(ReplaceAllNoCase(seg.text, kRepeatBeginMarker, ""), kRepeatEndMarker, ""));
        seg.text = part.edited.back();
    }
}

// Splits a part's whole text; the lower-case copy lives only meanwhile.
void Split(Part& part, const std::string* section, Placeholder from, Placeholder to) {
    const std::string lower = AsciiLower(part.text);
    part.segments.push_back({HtmlTemplate::kLiteral, part.text});
    if (section) SplitAt(part, lower, *section, HtmlTemplate::kRows, false);
    SplitPlaceholders(part, lower, from, to);
}

// Collects into a string what a page or row writes.
struct StringSink {
    std::string& text;
    void Write(std::string_view bytes) { text += bytes; }
};

} // namespace

HtmlTemplate::HtmlTemplate(std::string_view text) {
    row_.text = GetTextBetween(text, kRepeatBeginMarker, kRepeatEndMarker, false);
    if (row_.text.empty()) throw TemplateError(kInvalidTemplateText.source);
    page_.text = std::string(text);
    Split(page_, &row_.text, Placeholder::PageNum, Placeholder::Color4);
    Split(row_, nullptr, Placeholder::IndexedUrl, Placeholder::Color4);
}

void HtmlTemplate::AppendRow(std::string& rows, const PlaceholderValues& values) const {
    StringSink sink{rows};
    WriteRow(sink, values);
}

void HtmlTemplate::AppendPage(std::string& out, std::string_view rows, const PlaceholderValues& values) const {
    StringSink sink{out};
    WritePage(sink, values, [rows](StringSink& into) { into.Write(rows); });
}

} // namespace varnolt
