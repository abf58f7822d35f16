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

// Splits every literal segment at the occurrences of `find` (any case, or
// exact case), putting a segment of kind `kind` in their place.
void SplitAt(std::vector<Segment>& segments, std::string_view find, int kind, bool noCase) {
    std::vector<Segment> out;
    const std::string needle = noCase ? AsciiLower(find) : std::string(find);
    for (auto& seg : segments) {
        if (seg.placeholder != HtmlTemplate::kLiteral) {
            out.push_back(std::move(seg));
            continue;
        }
        const std::string hay = noCase ? AsciiLower(seg.text) : seg.text;
        std::size_t start = 0;
        for (std::size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, start)) {
            if (at > start) out.push_back({HtmlTemplate::kLiteral, seg.text.substr(start, at - start)});
            out.push_back({kind, {}});
            start = at + needle.size();
        }
        if (start < seg.text.size()) out.push_back({HtmlTemplate::kLiteral, seg.text.substr(start)});
    }
    segments = std::move(out);
}

void SplitPlaceholders(std::vector<Segment>& segments, Placeholder from, Placeholder to) {
    for (int p = static_cast<int>(from); p <= static_cast<int>(to); ++p)
        SplitAt(segments, PlaceholderText(static_cast<Placeholder>(p)), p, true);
    for (auto& seg : segments) {
        if (seg.placeholder != HtmlTemplate::kLiteral) continue;
        seg.text = ReplaceAllNoCase(seg.text, kRepeatBeginMarker, "");
        seg.text = ReplaceAllNoCase(seg.text, kRepeatEndMarker, "");
    }
}

// Collects into a string what a page or row writes.
struct StringSink {
    std::string& text;
    void Write(std::string_view bytes) { text += bytes; }
};

} // namespace

HtmlTemplate::HtmlTemplate(std::string_view text)
    : section_(GetTextBetween(text, kRepeatBeginMarker, kRepeatEndMarker, false)) {
    if (section_.empty()) throw TemplateError(kInvalidTemplateText);
    page_.push_back({kLiteral, std::string(text)});
    SplitAt(page_, section_, kRows, false);
    SplitPlaceholders(page_, Placeholder::PageNum, Placeholder::Color4);
    row_.push_back({kLiteral, section_});
    SplitPlaceholders(row_, Placeholder::IndexedUrl, Placeholder::Color4);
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
