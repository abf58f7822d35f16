// The HTML sitemap template filler: the input's first line is the master
// page's path (and the items-per-page setting), the rest the template. A
// template is split, rows and a page are filled with values that look like
// placeholders themselves, and the page names and navigation are made.

#include <string>

#include "FuzzInput.h"
#include "generate/GenerateError.h"
#include "generate/HtmlPages.h"
#include "generate/HtmlTemplate.h"

using namespace varnolt;

namespace {

// Each value holds the text of the next placeholder.
PlaceholderValues Values(const std::string& tag) {
    PlaceholderValues values;
    for (std::size_t p = 0; p < kPlaceholderCount; ++p) {
        values[p] = tag + PlaceholderText(static_cast<Placeholder>((p + 1) % kPlaceholderCount));
    }
    return values;
}

void FillTemplate(std::string_view text) {
    try {
        const HtmlTemplate tmpl(text);
        if (tmpl.RepeatSection().empty()) fuzz::Fail("a template without a repeat section");
        std::string rows;
        for (const char* tag : {"row1", "row2", "row3"}) tmpl.AppendRow(rows, Values(tag));
        std::string page;
        tmpl.AppendPage(page, rows, Values("page"));
        // A page holds at most the template, once per slot the rows, and values.
        if (page.size() > (text.size() + 1) * (rows.size() + 1024)) fuzz::Fail("the page is larger than its parts");
    } catch (const TemplateError&) {}
}

void NamePages(std::string_view line) {
    try {
        (void)HtmlItemsPerPage(line);
    } catch (const GenerateError&) {}
    const std::string master(line);
    for (const std::int32_t n : {1, 2, 11, 40}) {
        for (const std::int32_t k : {1, 2, 4, n - 1, n}) {
            if (k < 1 || k > n) continue;
            const std::string path = HtmlPagePath(master, "html", k);
            const std::string nav =
                HtmlPageNavLinks(k, n, [&](std::int32_t m) { return HtmlPageLink(HtmlPagePath(master, "html", m)); });
            if (n == 1 && !nav.empty()) fuzz::Fail("a single page has navigation");
            (void)path;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto [line, text] = fuzz::SplitFirstLine(fuzz::AsText(data, size));
    if (line.size() <= 256) NamePages(line);
    FillTemplate(text);
    return 0;
}
