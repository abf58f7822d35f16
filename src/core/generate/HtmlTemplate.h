#pragma once

#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace varnolt {

inline constexpr const char* kRepeatBeginMarker = "<!--REPEATBEGIN-->";
inline constexpr const char* kRepeatEndMarker = "<!--REPEATEND-->";

// The placeholders of a static sitemap template. Row placeholders are filled
// per listed page inside the repeat section; page placeholders everywhere,
// rows included.
enum class Placeholder {
    IndexedUrl,
    PageTitle,
    AlternateColors,
    MetaDescription,
    PageNum,
    DomainName,
    PageNavLinks,
    Color1,
    Color2,
    Color3,
    Color4,
};
inline constexpr std::size_t kPlaceholderCount = 11;

// Values for one page or one row, indexed by Placeholder; already escaped.
using PlaceholderValues = std::array<std::string, kPlaceholderCount>;

// A template split once into literal text, placeholders (matched in any
// letter case, in the fixed order of the enum) and the slots where the rows
// go (every occurrence of the repeat section's exact text). The repeat
// markers are removed in any case. Values are inserted without being scanned
// again, so a page title that contains "%PAGENUM%" is shown as written.
class HtmlTemplate {
public:
    // Throws TemplateError when the template has no non-empty repeat section
    // between "<!--REPEATBEGIN-->" and the next "<!--REPEATEND-->" (any case).
    explicit HtmlTemplate(std::string_view text);
    // The segments point into the template's own copy of its text.
    HtmlTemplate(const HtmlTemplate&) = delete;
    HtmlTemplate& operator=(const HtmlTemplate&) = delete;

    // The template's one repeat section, without markers.
    const std::string& RepeatSection() const { return row_.text; }

    // Writes one row to `out` (anything with Write(std::string_view)): CR LF,
    // then the repeat section filled from row values (row placeholders) and
    // page values (page placeholders).
    template <class Sink>
    void WriteRow(Sink& out, const PlaceholderValues& values) const {
        out.Write("\r\n");
        Render(out, row_.segments, values, [](Sink&) {});
    }
    // Writes the page: the template with writeRows(out) called at every slot
    // of the rows, page placeholders filled, markers removed. Nothing is
    // built in memory: a page of any size costs only what the sink keeps.
    template <class Sink, class RowsFn>
    void WritePage(Sink& out, const PlaceholderValues& values, RowsFn writeRows) const {
        Render(out, page_.segments, values, writeRows);
    }

    // The same into a string: one row appended to `rows`, and the page with
    // `rows` in every slot appended to `out`.
    void AppendRow(std::string& rows, const PlaceholderValues& values) const;
    void AppendPage(std::string& out, std::string_view rows, const PlaceholderValues& values) const;

    struct Segment {
        int placeholder;       // Placeholder value, kLiteral or kRows
        std::string_view text; // a literal's text
    };
    static constexpr int kLiteral = -1;
    static constexpr int kRows = -2;

    // A text split into segments that point into it (or, for the few
    // literals that held a repeat marker, into `edited`).
    struct Part {
        std::string text;
        std::vector<Segment> segments;
        std::deque<std::string> edited;
    };

private:
    template <class Sink, class RowsFn>
    static void Render(Sink& out, const std::vector<Segment>& segments, const PlaceholderValues& values,
                       const RowsFn& writeRows) {
        for (const Segment& seg : segments) {
            if (seg.placeholder == kLiteral)
                out.Write(seg.text);
            else if (seg.placeholder == kRows)
                writeRows(out);
            else
                out.Write(values[static_cast<std::size_t>(seg.placeholder)]);
        }
    }

    Part page_;
    Part row_;
};

// The placeholder's text as written in templates, e.g. "%PAGENUM%".
const char* PlaceholderText(Placeholder p);

} // namespace varnolt
