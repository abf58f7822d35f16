#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "generate/GenerateRun.h"
#include "model/cvSiteMap.h"

namespace varnolt {

// Templates larger than this are refused: a site-map page template is a few
// KB, and every page repeats the template's text once per row.
inline constexpr std::uint64_t kMaxTemplateBytes = std::uint64_t{10} << 20;

struct HtmlSitemapOptions {
    // Full local path of page 1; the other pages are named from it.
    std::string masterPath;
    // The pages' extension without the dot ("html", "htm", "asp", "php",
    // "shtml").
    std::string extension = "html";
    std::int32_t perPage = 25;
    std::string templatePath;
    // Colour settings as stored ("#RRGGBB"): Color 1 to 4, Alternate 1 and 2.
    std::array<std::string, 6> colors = {"#FFFFFF", "#000000", "#F0E68C", "#000080", "#FFFFFF", "#EEEEEE"};
    // 1-based site map positions in output order (see SortPositions); every
    // position whose item has an http(s) URL is one row.
    std::vector<std::int32_t> rows;
};

// Writes the static pages: the template read with ReadTextFile, its repeat
// section filled once per row, HtmlPageCount pages of perPage rows (the last
// may be empty), each followed by CR LF. Values are HTML-escaped; links
// between pages use the pages' file names; the domain is that of the first
// item with an http(s) URL. Start() refuses a template without a repeat
// section ("Invalid Template!") and one over kMaxTemplateBytes; the pages
// are filled in one pass straight into their files, so memory stays with
// the template whatever its rows add up to, and replace the previous ones
// all together on the last step. A step writes whole pages; a unit is one
// row (and each page).
class HtmlSitemapRun : public GenerateRun {
public:
    HtmlSitemapRun(const cvSiteMap& siteMap, HtmlSitemapOptions options);
    ~HtmlSitemapRun() override;

protected:
    const std::string& OutputName() const override { return options_.masterPath; }
    std::optional<UserMessage> CheckInput() const override;
    std::int64_t Prepare() override;
    bool WriteSome(BudgetMeter& meter) override;
    std::vector<std::string> PlannedPaths() const override;

private:
    struct Pages;
    void WritePage();

    const cvSiteMap& siteMap_;
    HtmlSitemapOptions options_;
    std::unique_ptr<Pages> pages_;
};

// HtmlSitemapRun to its end; throws TemplateError or GenerateError.
GeneratedFiles WriteHtmlSitemap(const cvSiteMap& siteMap, const HtmlSitemapOptions& options);

} // namespace varnolt
