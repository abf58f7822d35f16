/*
 * Implements the HTML sitemap generator on top of GenerateRun. Prepare() loads the template and
 * keeps the selected rows with an http(s) URL. It also works out the page count and every page's
 * link and fills the values all pages share, which the Pages object holds for the steps.
 * WriteSome() writes whole pages through WritePage(), which streams the rows into a file in the
 * run's atomic set and adds its path to files_. The count Prepare() returns, rows plus pages,
 * matches what WriteSome() charges: one unit per row and one per page.
 */
#include "generate/HtmlSitemapWriter.h"

#include <algorithm>

#include <sys/stat.h>

#include "generate/ColorValue.h"
#include "generate/GenerateError.h"
#include "generate/GenerateTexts.h"
#include "generate/HtmlEscape.h"
#include "generate/HtmlPages.h"
#include "generate/HtmlTemplate.h"
#include "generate/OutputFile.h"
#include "generate/OutputPaths.h"
#include "generate/SitemapUrl.h"
#include "text/Case.h"
#include "text/Format.h"
#include "text/PageTags.h"
#include "text/TextUtil.h"

namespace varnolt {
namespace {

// Placeholders index the values array by their enum value.
std::size_t Index(Placeholder p) { return static_cast<std::size_t>(p); }

} // namespace

// What the steps share: the parsed template, the kept rows, the page links
// and the values being filled.
struct HtmlSitemapRun::Pages {
    explicit Pages(std::string_view templateText) : page(templateText) {}

    HtmlTemplate page;
    std::vector<const cvSiteMapItem*> rows;
    std::int32_t count = 0;
    // Indexed by page number with slot 0 unused, so links[m] is page m's href.
    std::vector<std::string> links;
    PlaceholderValues values;
    // The two row background colours, alternated row by row.
    std::string alternate[2];
    std::int32_t k = 1; // the next page to write
};

HtmlSitemapRun::HtmlSitemapRun(const cvSiteMap& siteMap, HtmlSitemapOptions options)
    : siteMap_(siteMap), options_(std::move(options)) {}

HtmlSitemapRun::~HtmlSitemapRun() = default;

std::optional<UserMessage> HtmlSitemapRun::CheckInput() const {
    if (TrimSpaces(options_.templatePath).empty()) return UserMessage::Error(kInputRequiredTitle, kNoTemplateText);
    return std::nullopt;
}

std::int64_t HtmlSitemapRun::Prepare() {
    struct stat st {};
    // A template over kMaxTemplateBytes is refused before it is read; a failed stat or a file that
    // is not regular goes on to the read.
    if (::stat(options_.templatePath.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<std::uint64_t>(st.st_size) > kMaxTemplateBytes)
        throw GenerateError(Words(VARNOLT_TR("Generate", "The template \"%1\" is larger than %L2 MB; a site-map "
                                                         "page template is far smaller."),
                                  options_.templatePath, static_cast<std::int64_t>(kMaxTemplateBytes >> 20)));
    pages_ = std::make_unique<Pages>(ReadTextFile(options_.templatePath));
    Pages& p = *pages_;
    // The page arithmetic needs at least one row per page, so a lower count is refused.
    if (options_.perPage < 1)
        throw GenerateError(VARNOLT_TR("Generate", "The number of items per page must be 1 or more."));
    if (options_.extension.empty()) throw GenerateError(VARNOLT_TR("Generate", "The output extension is missing."));

    // The domain placeholder comes from the first http(s) item of the whole site map, not of the
    // selected rows.
    const cvSiteMapItem* domainItem = nullptr;
    for (const auto& item : siteMap_.All())
        if (IsSitemapUrl(item->URL())) {
            domainItem = item.get();
            break;
        }
    p.rows.reserve(options_.rows.size());
    // options_.rows holds positions in the site map; a missing item or a non-http(s) URL is
    // counted in leftOut_ instead of written.
    for (const std::int32_t position : options_.rows) {
        const auto item = siteMap_.Items(position);
        if (item && IsSitemapUrl(item->URL()))
            p.rows.push_back(item.get());
        else
            ++leftOut_;
    }

    p.count = HtmlPageCount(static_cast<std::int64_t>(p.rows.size()), options_.perPage);
    const std::string dotExt = "." + options_.extension;
    // Pages 2 onward are named by replacing the extension in the master name (case ignored), so
    // without it every page would get the same path.
    if (p.count > 1 && AsciiLower(OutputFileName(options_.masterPath)).find(AsciiLower(dotExt)) == std::string::npos)
        throw GenerateError(Words(VARNOLT_TR("Generate", "The sitemap needs %1 pages, which are named after the "
                                                         "master file by replacing \"%2\" in its name; \"%3\" has "
                                                         "no \"%2\"."),
                                  p.count, dotExt, OutputFileName(options_.masterPath)));

    p.links.resize(static_cast<std::size_t>(p.count) + 1);
    for (std::int32_t m = 1; m <= p.count; ++m)
        p.links[static_cast<std::size_t>(m)] = HtmlPageLink(HtmlPagePath(options_.masterPath, options_.extension, m));

    // Shared values are escaped once here; row values are escaped per row in WritePage().
    p.values[Index(Placeholder::DomainName)] = domainItem ? HtmlEscaped(GetHostName(domainItem->URL())) : std::string();
    const Placeholder colorSlots[] = {Placeholder::Color1, Placeholder::Color2, Placeholder::Color3,
                                      Placeholder::Color4};
    // colors[0..3] fill Color1 to Color4 and colors[4] and [5] are the row colours; PageColor adds
    // the "#" each needs.
    for (std::size_t i = 0; i < 4; ++i) p.values[Index(colorSlots[i])] = HtmlEscaped(PageColor(options_.colors[i]));
    p.alternate[0] = HtmlEscaped(PageColor(options_.colors[4]));
    p.alternate[1] = HtmlEscaped(PageColor(options_.colors[5]));
    files_.sOutputFolder = OutputFolder(options_.masterPath);
    // For example 25 rows at 10 a page make 3 pages and 28 units.
    return static_cast<std::int64_t>(p.rows.size()) + p.count;
}

std::vector<std::string> HtmlSitemapRun::PlannedPaths() const {
    std::vector<std::string> paths;
    // Before Prepare() there is no plan and the list is empty.
    for (std::int32_t k = 1; pages_ && k <= pages_->count; ++k)
        paths.push_back(HtmlPagePath(options_.masterPath, options_.extension, k));
    return paths;
}

void HtmlSitemapRun::WritePage() {
    Pages& p = *pages_;
    const auto perPage = static_cast<std::size_t>(options_.perPage);
    // Page k's rows start at (k-1)*perPage, clamped to the row count: with 20 rows at 10 a page,
    // page 3 gets begin == end == 20 and no rows.
    const std::size_t begin = std::min(p.rows.size(), static_cast<std::size_t>(p.k - 1) * perPage);
    const std::size_t end = std::min(p.rows.size(), begin + perPage);
    // Page placeholders are filled in the rows too.
    p.values[Index(Placeholder::PageNum)] = std::to_string(p.k);
    // The navigation differs per page, so it is rebuilt for each one.
    p.values[Index(Placeholder::PageNavLinks)] =
        HtmlPageNavLinks(p.k, p.count, [&](std::int32_t m) { return p.links[static_cast<std::size_t>(m)]; });
    const std::string path = HtmlPagePath(options_.masterPath, options_.extension, p.k);
    OutputFile out(outputs_, path, false);
    // The rows go straight to the file at each of their slots: the page is
    // never held whole, whatever the template makes of it.
    const auto writeRows = [&](OutputFile& sink) {
        for (std::size_t next = begin; next < end; ++next) {
            const cvSiteMapItem& it = *p.rows[next];
            // Values are escaped into the same strings row after row.
            const auto set = [&](Placeholder slot, std::string_view text) {
                std::string& value = p.values[Index(slot)];
                value.clear();
                AppendHtmlEscaped(value, text);
            };
            set(Placeholder::IndexedUrl, it.URL());
            set(Placeholder::PageTitle, it.Title().empty() ? it.URL() : it.Title());
            // The alternation restarts on each page, so every page's first row gets alternate[0].
            p.values[Index(Placeholder::AlternateColors)] = p.alternate[(next - begin) % 2];
            set(Placeholder::MetaDescription, it.Description());
            p.page.WriteRow(sink, p.values);
        }
    };
    p.page.WritePage(out, p.values, writeRows);
    out.Write("\r\n");
    out.Close();
    // Paths are added in page order, and the upload list follows it.
    files_.Add(path);
    ++p.k;
}

bool HtmlSitemapRun::WriteSome(BudgetMeter& meter) {
    Pages& p = *pages_;
    const auto perPage = static_cast<std::size_t>(options_.perPage);
    while (p.k <= p.count) {
        const std::size_t begin = std::min(p.rows.size(), static_cast<std::size_t>(p.k - 1) * perPage);
        // The row count is taken before WritePage() advances p.k.
        const std::size_t rows = std::min(p.rows.size(), begin + perPage) - begin;
        WritePage();
        // A unit for each row and one for the page.
        bool spent = false;
        // The meter is charged only after the whole page is written, so a step never stops
        // mid-page; the last charge decides whether this step ends.
        for (std::size_t i = 0; i <= rows; ++i) spent = meter.Count();
        // Returns true only if the page just written was the last, which tells Step() to commit.
        if (spent) return p.k > p.count;
    }
    return true;
}

// Runs the same plan in one go through RunToEnd, which throws its errors.
GeneratedFiles WriteHtmlSitemap(const cvSiteMap& siteMap, const HtmlSitemapOptions& options) {
    HtmlSitemapRun run(siteMap, options);
    return RunToEnd(run);
}

} // namespace varnolt
