#pragma once

#include <array>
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

    // The template's one repeat section, without markers.
    const std::string& RepeatSection() const { return section_; }

    // Appends one row: CR LF, then the repeat section filled from row values
    // (row placeholders) and page values (page placeholders).
    void AppendRow(std::string& rows, const PlaceholderValues& values) const;
    // Appends the page: the template with the rows text in every slot, page
    // placeholders filled, markers removed.
    void AppendPage(std::string& out, std::string_view rows, const PlaceholderValues& values) const;

    struct Segment {
        int placeholder; // Placeholder value, kLiteral or kRows
        std::string text;
    };
    static constexpr int kLiteral = -1;
    static constexpr int kRows = -2;

private:
    std::string section_;
    std::vector<Segment> page_;
    std::vector<Segment> row_;
};

// The placeholder's text as written in templates, e.g. "%PAGENUM%".
const char* PlaceholderText(Placeholder p);

} // namespace varnolt
