#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "generate/GeneratedFiles.h"
#include "model/cvSiteMap.h"

namespace varnolt {

struct HtmlSitemapOptions {
    // Full local path of page 1; the other pages are named from it.
    std::string masterPath;
    // The pages' extension without the dot ("html", "htm", "asp", "php",
    // "shtml").
    std::string extension = "html";
    std::int32_t perPage = 25;
    std::string templatePath;
    // Colour settings as stored ("#RRGGBB"): Color 1 to 4, Alternate 1 and 2.
    std::array<std::string, 6> colors = {"#FFFFFF", "#000000", "#F0E68C",
                                         "#000080", "#FFFFFF", "#EEEEEE"};
    // 1-based site map positions in output order (see SortPositions); every
    // position is one row.
    std::vector<std::int32_t> rows;
    // Called every 1,000 rows written, with the number written so far.
    std::function<void(std::int32_t)> onProgress;
};

// Writes the static pages: the template read with ReadTextFile, its repeat
// section filled once per row, HtmlPageCount pages of perPage rows (the last
// may be empty), each followed by CR LF. Values are HTML-escaped; links
// between pages use the pages' file names. Throws TemplateError when the
// template has no repeat section (nothing written) and GenerateError on
// other failures (pages written before stay).
GeneratedFiles WriteHtmlSitemap(const cvSiteMap& siteMap, const HtmlSitemapOptions& options);

} // namespace varnolt
