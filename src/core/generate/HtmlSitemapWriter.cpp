#include "generate/HtmlSitemapWriter.h"

#include <algorithm>

#include "generate/ColorValue.h"
#include "generate/GenerateError.h"
#include "generate/HtmlEscape.h"
#include "generate/HtmlPages.h"
#include "generate/HtmlTemplate.h"
#include "generate/OutputFile.h"
#include "generate/OutputPaths.h"
#include "text/Case.h"
#include "text/PageTags.h"
#include "text/TextUtil.h"

namespace varnolt {
namespace {

std::size_t Index(Placeholder p) { return static_cast<std::size_t>(p); }

} // namespace

GeneratedFiles WriteHtmlSitemap(const cvSiteMap& siteMap, const HtmlSitemapOptions& options) {
    const HtmlTemplate page(ReadTextFile(options.templatePath));
    if (options.perPage < 1)
        throw GenerateError("The number of items per page must be 1 or more.");
    if (options.extension.empty()) throw GenerateError("The output extension is missing.");

    const auto rowCount = static_cast<std::int64_t>(options.rows.size());
    const std::int32_t pages = HtmlPageCount(rowCount, options.perPage);
    const std::string dotExt = "." + options.extension;
    if (pages > 1 && AsciiLower(OutputFileName(options.masterPath)).find(AsciiLower(dotExt)) ==
                         std::string::npos)
        throw GenerateError("The sitemap needs " + std::to_string(pages) +
                            " pages, which are named after the master file by replacing \"" +
                            dotExt + "\" in its name; \"" + OutputFileName(options.masterPath) +
                            "\" has no \"" + dotExt + "\".");

    std::vector<std::string> links(static_cast<std::size_t>(pages) + 1);
    for (std::int32_t m = 1; m <= pages; ++m)
        links[static_cast<std::size_t>(m)] =
            HtmlPageLink(HtmlPagePath(options.masterPath, options.extension, m));

    PlaceholderValues values;
    values[Index(Placeholder::DomainName)] =
        siteMap.Count() > 0 ? HtmlEscaped(GetHostName(siteMap.Items(1)->URL())) : std::string();
    const Placeholder colorSlots[] = {Placeholder::Color1, Placeholder::Color2,
                                      Placeholder::Color3, Placeholder::Color4};
    for (std::size_t i = 0; i < 4; ++i)
        values[Index(colorSlots[i])] = HtmlEscaped(PageColor(options.colors[i]));
    const std::string alternate[2] = {HtmlEscaped(PageColor(options.colors[4])),
                                      HtmlEscaped(PageColor(options.colors[5]))};

    GeneratedFiles files;
    files.sOutputFolder = OutputFolder(options.masterPath);
    std::string rows;
    std::string text;
    std::int32_t done = 0;
    for (std::int32_t k = 1; k <= pages; ++k) {
        values[Index(Placeholder::PageNum)] = std::to_string(k);
        values[Index(Placeholder::PageNavLinks)] = HtmlPageNavLinks(
            k, pages, [&](std::int32_t m) { return links[static_cast<std::size_t>(m)]; });
        rows.clear();
        const std::int64_t begin = static_cast<std::int64_t>(k - 1) * options.perPage;
        const std::int64_t end = std::min(rowCount, begin + options.perPage);
        for (std::int64_t j = begin; j < end; ++j) {
            const auto item = siteMap.Items(options.rows[static_cast<std::size_t>(j)]);
            const cvSiteMapItem empty;
            const cvSiteMapItem& it = item ? *item : empty;
            // Values are escaped into the same strings row after row.
            const auto set = [&](Placeholder p, std::string_view text) {
                std::string& value = values[Index(p)];
                value.clear();
                AppendHtmlEscaped(value, text);
            };
            set(Placeholder::IndexedUrl, it.URL());
            set(Placeholder::PageTitle, it.Title().empty() ? it.URL() : it.Title());
            values[Index(Placeholder::AlternateColors)] = alternate[(j - begin) % 2];
            set(Placeholder::MetaDescription, it.Description());
            page.AppendRow(rows, values);
            if (++done % 1000 == 0 && options.onProgress) options.onProgress(done);
        }
        const std::string path = HtmlPagePath(options.masterPath, options.extension, k);
        OutputFile out(path, false);
        files.Add(path);
        text.clear();
        page.AppendPage(text, rows, values);
        text += "\r\n";
        out.Write(text);
        out.Close();
    }
    return files;
}

} // namespace varnolt
