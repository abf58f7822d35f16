/*
 * Tests the HTML sitemap writer and its helpers. A template's section between REPEATBEGIN and
 * REPEATEND is filled once per row. Rows are split into pages of perPage: page 1 is the master
 * file and later pages are named "-k". Placeholders match in any letter case, and item values are
 * HTML-escaped and never filled again. Further tests cover page paths, the page-link range,
 * template and name errors, the template size limit and the row sort orders.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "GenerateFixtures.h"
#include "TestPaths.h"
#include "generate/GenerateError.h"
#include "generate/HtmlPages.h"
#include "generate/HtmlSitemapWriter.h"
#include "generate/HtmlTemplate.h"
#include "generate/SitemapOrder.h"
#include "text/Case.h"

namespace varnolt {
namespace {

namespace fs = std::filesystem;
using test::FillSiteMap;
using test::MakeItem;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// This is the URL FillSiteMap gives item i.
std::string Url(int i) { return "http://www.example.com/page" + std::to_string(i) + ".html"; }

// A site map, a template in a temporary folder and options writing beside it.
struct HtmlFixture {
    TempDir dir;
    cvSiteMap map;
    HtmlSitemapOptions options;

    // Rows default to every item in site-map order.
    HtmlFixture(int items, const std::string& templ, int perPage = 25) {
        FillSiteMap(map, items);
        options.templatePath = (dir / "template.html").string();
        WriteFile(options.templatePath, templ);
        options.masterPath = (dir / "Sitemap.html").string();
        options.perPage = perPage;
        options.rows = AllPositions(map);
    }
    std::string Page(int k) const {
        // Page 1 is the master file, and page k is "Sitemap-k.html".
        return ReadFile(k == 1 ? options.masterPath : (dir / ("Sitemap-" + std::to_string(k) + ".html")).string());
    }
};

TEST(HtmlSitemapWriter, PagesHoldPerPageRowsAndColoursRestartEveryPage) {
    // Rows in brackets; the page number and link list after them.
    const std::string templ = "A<!--REPEATBEGIN-->[%INDEXEDURL%|%ALTERNATECOLORS%]"
                              "<!--REPEATEND-->B%PAGENUM%\r\n";
    struct Case {
        int rows, perPage;
        std::vector<int> rowsOnPage;
    };
    // A full last page is followed by an empty page: 50 rows at 25 give pages of 25, 25 and 0. No
    // rows still gives one page.
    const Case cases[] = {
        {50, 25, {25, 25, 0}}, {60, 25, {25, 25, 10}}, {3, 10, {3}}, {0, 25, {0}}, {5, 2, {2, 2, 1}}, {4, 2, {2, 2, 0}},
    };
    for (const auto& c : cases) {
        HtmlFixture f(c.rows, templ, c.perPage);
        // Colours 4 and 5 alternate over the rows, and each page starts again at colour 4.
        // "BBBBBB" is written with '#' in front.
        f.options.colors[4] = "#AAAAAA";
        f.options.colors[5] = "BBBBBB";
        const auto files = WriteHtmlSitemap(f.map, f.options);
        ASSERT_EQ(files.paths.size(), c.rowsOnPage.size()) << c.rows << "/" << c.perPage;
        // The output folder is the master's folder with a trailing '/'.
        EXPECT_EQ(files.sOutputFolder, f.dir.path().string() + "/");
        std::string upload;
        int next = 1;
        for (std::size_t k = 1; k <= c.rowsOnPage.size(); ++k) {
            const std::string path =
                k == 1 ? f.options.masterPath : (f.dir / ("Sitemap-" + std::to_string(k) + ".html")).string();
            EXPECT_EQ(files.paths[k - 1], path);
            // The upload list is every page path followed by '?'.
            upload += path + "?";
            std::string expected = "A";
            for (int r = 0; r < c.rowsOnPage[k - 1]; ++r)
                expected += "\r\n[" + Url(next++) + "|" + (r % 2 ? "#BBBBBB" : "#AAAAAA") + "]";
            // The page ends with the template's own CRLF plus one more.
            expected += "B" + std::to_string(k) + "\r\n\r\n";
            EXPECT_EQ(ReadFile(path), expected) << c.rows << "/" << c.perPage << " page " << k;
        }
        EXPECT_EQ(files.sUploadFiles, upload);
    }
}

TEST(HtmlSitemapWriter, PlaceholdersAndMarkersMatchInAnyCase) {
    // Placeholders outside the rows are filled, except %ALTERNATECOLORS% and %INDEXEDURL%, which
    // stay literal. %COLOR1% and %PAGENUM% are filled inside rows too.
    const std::string templ = "<title>Page %pagenum% of %DomainName%</title>\r\n"
                              "<body bgcolor=\"%COLOR1%\" text=\"%color2%\" link=\"%Color3%\" vlink=\"%COLOR4%\">\r\n"
                              "<p>%ALTERNATECOLORS% %INDEXEDURL% stay outside the rows</p>\r\n"
                              "<table><!--RepeatBegin--><tr bgcolor=\"%alternatecolors%\"><td><a href=\"%IndexedUrl%\">"
                              "%pagetitle%</a></td><td>%MetaDescription%</td><td>%COLOR1% %PAGENUM%</td></tr>"
                              "<!--repeatEND--></table>\r\n"
                              "<div>%PAGENAVLINKS%</div>\r\n";
    HtmlFixture f(0, templ);
    f.map.Add(MakeItem("https://www.example.com:8080/a.html", "Page A", "", "", 0, "About A"));
    // An item without a title shows its URL as the page title.
    f.map.Add(MakeItem("http://other.example.org/b.html", "", "", "", 0, ""));
    f.options.rows = {2, 1};
    f.options.colors = {"#111111", "#222222", "#333333", "#444444", "#555555", "#666666"};
    WriteHtmlSitemap(f.map, f.options);
    const std::string page = f.Page(1);
    for (const char* part : {"<title>Page 1 of www.example.com:8080</title>",
                             "<body bgcolor=\"#111111\" text=\"#222222\" link=\"#333333\" vlink=\"#444444\">",
                             "<p>%ALTERNATECOLORS% %INDEXEDURL% stay outside the rows</p>",
                             "<table>\r\n<tr bgcolor=\"#555555\"><td><a href=\"http://other.example.org/b.html\">"
                             "http://other.example.org/b.html</a></td><td></td><td>#111111 1</td></tr>\r\n"
                             "<tr bgcolor=\"#666666\"><td><a href=\"https://www.example.com:8080/a.html\">Page A</a>"
                             "</td><td>About A</td><td>#111111 1</td></tr></table>",
                             "<div></div>"})
        EXPECT_NE(page.find(part), std::string::npos) << part << "\nin\n" << page;
    // Both markers are removed from the page.
    EXPECT_EQ(AsciiLower(page).find("<!--repeat"), std::string::npos);
}

TEST(HtmlSitemapWriter, ValuesAreEscapedAndNeverFilledAgain) {
    HtmlFixture f(0, "<!--REPEATBEGIN--><a href=\"%INDEXEDURL%\">%PAGETITLE%</a> %METADESCRIPTION%"
                     "<!--REPEATEND-->");
    f.map.Add(MakeItem("http://www.example.com/?a=1&b=\"2\"", "<script>alert(1)</script> AT&amp;T", "", "", 0,
                       "%PAGENUM% %COLOR1% it's"));
    f.options.rows = {1};
    WriteHtmlSitemap(f.map, f.options);
    // &, ", <, > and ' are escaped, but the existing "&amp;" in the title is left as it was. The
    // description's placeholders stay literal because values are not scanned again.
    EXPECT_EQ(f.Page(1), "\r\n<a href=\"http://www.example.com/?a=1&amp;b=&quot;2&quot;\">"
                         "&lt;script&gt;alert(1)&lt;/script&gt; AT&amp;T</a> %PAGENUM% %COLOR1% it&#39;s"
                         "\r\n\r\n");
}

TEST(HtmlSitemapWriter, NavigationLinksUsePageFileNames) {
    // Five items at two per page make three pages, and every page gets the same link list.
    HtmlFixture f(5, "<!--REPEATBEGIN-->%PAGENUM%<!--REPEATEND-->[%PAGENAVLINKS%]", 2);
    f.options.masterPath = (f.dir / "My Map.html").string();
    WriteHtmlSitemap(f.map, f.options);
    // A space in the file name becomes %20. The first link reads "[Page 1...]", the last reads
    // "[...Page 3]", and the pages between show their numbers.
    const std::string nav = "<a href=\"My%20Map.html\">[Page 1...] </a>\r\n"
                            "<a href=\"My%20Map-2.html\"> 2</a>\r\n"
                            "<a href=\"My%20Map-3.html\"> [...Page 3]</a>\r\n";
    for (int k = 1; k <= 3; ++k) {
        const std::string page =
            ReadFile(f.dir / (k == 1 ? std::string("My Map.html") : "My Map-" + std::to_string(k) + ".html"));
        EXPECT_NE(page.find("[" + nav + "]"), std::string::npos) << k << ":\n" << page;
    }
    // A single page gets no links.
    EXPECT_EQ(HtmlPageNavLinks(1, 1, [](int) { return std::string("x"); }), "");
}

TEST(HtmlPages, NumberedRangeAroundEachPage) {
    struct Case {
        int k, n, first, last;
    };
    // first and last bound the numbered links between page 1 and page n. With two pages the range
    // is empty (2 > 1), and page 4 of 12 gives 2..7.
    const Case cases[] = {
        {1, 2, 2, 1},  {1, 3, 2, 2},   {2, 3, 2, 2},   {5, 10, 2, 9},   {1, 12, 2, 4},   {3, 12, 2, 6},  {4, 12, 2, 7},
        {6, 12, 3, 9}, {8, 12, 5, 11}, {9, 12, 6, 11}, {10, 12, 7, 11}, {12, 12, 9, 11}, {8, 11, 5, 10}, {7, 11, 4, 10},
    };
    for (const auto& c : cases) {
        int first = 0, last = 0;
        HtmlNavRange(c.k, c.n, &first, &last);
        EXPECT_EQ(first, c.first) << "page " << c.k << " of " << c.n;
        EXPECT_EQ(last, c.last) << "page " << c.k << " of " << c.n;
    }
    // For page 4 of 12 this links page 1, pages 2 to 7, then page 12.
    const std::string nav = HtmlPageNavLinks(4, 12, [](int m) { return "p" + std::to_string(m); });
    EXPECT_EQ(nav, "<a href=\"p1\">[Page 1...] </a>\r\n<a href=\"p2\"> 2</a>\r\n"
                   "<a href=\"p3\"> 3</a>\r\n<a href=\"p4\"> 4</a>\r\n<a href=\"p5\"> 5</a>\r\n"
                   "<a href=\"p6\"> 6</a>\r\n<a href=\"p7\"> 7</a>\r\n"
                   "<a href=\"p12\"> [...Page 12]</a>\r\n");
}

TEST(HtmlPages, PagePathsAndLinks) {
    struct Case {
        std::string master, ext;
        int k;
        std::string path;
    };
    // "-k" goes before the extension, which is written as ext in lowercase. A master ending "-1"
    // loses that suffix, and folder names are not changed.
    const Case cases[] = {
        {"/out/Sitemap.html", "html", 1, "/out/Sitemap.html"},
        {"/out/Sitemap.html", "html", 2, "/out/Sitemap-2.html"},
        {"/out/Sitemap.html", "html", 11, "/out/Sitemap-11.html"},
        {"/out/Sitemap.html", "html", 21, "/out/Sitemap-21.html"},
        {"/out/Sitemap.HTML", "html", 2, "/out/Sitemap-2.html"},
        {"/out/site.php.php", "php", 3, "/out/site-3.php-3.php"},
        {"/x.htm/Sitemap.htm", "htm", 2, "/x.htm/Sitemap-2.htm"},
        {"/out/map-1.v.html", "html", 1, "/out/map.v.html"},
        {"/out/map-1.v.html", "html", 2, "/out/map.v-2.html"},
    };
    for (const auto& c : cases) EXPECT_EQ(HtmlPagePath(c.master, c.ext, c.k), c.path) << c.master << " " << c.k;
    // Only the file name is kept. Space, '#' and '%' are percent-escaped, while & and ' are
    // HTML-escaped.
    EXPECT_EQ(HtmlPageLink("/out/a b#c&d'e%.html"), "a%20b%23c&amp;d&#39;e%25.html");
    // The count is rows / perPage + 1: 50/25 gives 3, and 49/25 gives 2.
    EXPECT_EQ(HtmlPageCount(50, 25), 3);
    EXPECT_EQ(HtmlPageCount(49, 25), 2);
    EXPECT_EQ(HtmlItemsPerPage("75"), 75);
    // Only a plain positive decimal number is accepted; even a leading space is refused.
    for (const char* bad : {"", "abc", "0", "-5", "25x", " 25"})
        EXPECT_THROW(HtmlItemsPerPage(bad), GenerateError) << bad;
}

TEST(HtmlSitemapWriter, BadTemplatesAndNamesWriteNothing) {
    // The cases are no markers, an empty section, markers in the wrong order, and an empty file.
    // Each must throw before anything is written.
    const char* templates[] = {
        "<html>no markers</html>",
        "<!--REPEATBEGIN--><!--REPEATEND-->",
        "<!--REPEATEND-->row<!--REPEATBEGIN-->",
        "",
    };
    for (const char* templ : templates) {
        HtmlFixture f(3, templ);
        EXPECT_THROW(WriteHtmlSitemap(f.map, f.options), TemplateError) << templ;
        EXPECT_FALSE(fs::exists(f.options.masterPath)) << templ;
    }
    HtmlFixture missing(3, "");
    missing.options.templatePath = (missing.dir / "none.html").string();
    EXPECT_THROW(WriteHtmlSitemap(missing.map, missing.options), TemplateError);

    // Several pages need the extension in the master name to tell them apart.
    HtmlFixture noExt(5, "<!--REPEATBEGIN-->x<!--REPEATEND-->", 2);
    noExt.options.masterPath = (noExt.dir / "Sitemap").string();
    EXPECT_THROW(WriteHtmlSitemap(noExt.map, noExt.options), GenerateError);
    EXPECT_FALSE(fs::exists(noExt.options.masterPath));
    noExt.options.perPage = 10; // one page: any name will do
    EXPECT_EQ(WriteHtmlSitemap(noExt.map, noExt.options).paths.size(), 1u);
}

// A template of millions of placeholders is refused by its size; one just
// under the limit is filled in one pass straight into the pages.
TEST(HtmlSitemapWriter, TemplatesOverTheSizeLimitAreRefusedAndOthersStreamed) {
    std::string huge = "<!--REPEATBEGIN-->%INDEXEDURL%<!--REPEATEND-->";
    while (huge.size() <= kMaxTemplateBytes) huge += "%PAGENUM%%COLOR1%%DOMAINNAME%";
    HtmlFixture big(3, huge);
    try {
        WriteHtmlSitemap(big.map, big.options);
        ADD_FAILURE() << "a template over the limit was taken";
    } catch (const GenerateError& e) {
        EXPECT_NE(std::string(e.what()).find("is larger than 10 MB"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(big.options.masterPath));

    // The rows at two slots, each row filling a few thousand placeholders.
    std::string section = "<li>%INDEXEDURL%";
    for (int i = 0; i < 2000; ++i) section += "%PAGENUM%";
    // The section's text also appears after the markers, and the rows are filled in there as well.
    // On page 2 each %PAGENUM% becomes "2".
    const std::string templ = "<ul><!--REPEATBEGIN-->" + section + "<!--REPEATEND--></ul><ol>" + section + "</ol>";
    HtmlFixture fill(30, templ, 10);
    const auto files = WriteHtmlSitemap(fill.map, fill.options);
    // Thirty rows at ten per page give four pages, the last one empty.
    ASSERT_EQ(files.paths.size(), 4u);
    const std::string page2 = fill.Page(2);
    std::string rows;
    for (int i = 11; i <= 20; ++i) rows += "\r\n<li>" + Url(i) + std::string(2000, '2');
    EXPECT_EQ(page2, "<ul>" + rows + "</ul><ol>" + rows + "</ol>\r\n\r\n");
}

TEST(HtmlSitemapWriter, ShippedSampleTemplateFillsEveryPlaceholder) {
    const auto sample = test::DataDir().parent_path().parent_path() / "data" / "SampleTemplate.html";
    HtmlFixture f(30, ReadFile(sample), 10);
    const auto files = WriteHtmlSitemap(f.map, f.options);
    ASSERT_EQ(files.paths.size(), 4u);
    const std::string templ = AsciiLower(ReadFile(sample));
    // The sample must contain every placeholder name, compared in lowercase.
    for (int p = 0; p < static_cast<int>(kPlaceholderCount); ++p)
        EXPECT_NE(templ.find(AsciiLower(PlaceholderText(static_cast<Placeholder>(p)))), std::string::npos)
            << PlaceholderText(static_cast<Placeholder>(p));
    for (const auto& path : files.paths) {
        const std::string page = ReadFile(path);
        EXPECT_EQ(page.find('%'), std::string::npos) << path;
        EXPECT_EQ(AsciiLower(page).find("<!--repeat"), std::string::npos) << path;
    }
    // Page 2 starts with item 11.
    EXPECT_NE(ReadFile(files.paths[1]).find(Url(11)), std::string::npos);
}

TEST(SitemapOrder, StableSortsByTheChosenColumn) {
    cvSiteMap map;
    map.Add(MakeItem("http://b.com/", "", "2024-01-02", "", 5)); // 1
    map.Add(MakeItem("http://A.com/", "", "2024-03-01", "", 9)); // 2
    map.Add(MakeItem("http://c.com/", "", "2024-01-02", "", 5)); // 3
    map.Add(MakeItem("http://a.com/", "", "", "", 9));           // 4
    struct Case {
        HtmlOutputOrder order;
        std::vector<std::int32_t> start, sorted;
    };
    // Sorts are stable, so ties keep their starting order. ByUrl ignores letter case, ByPriority
    // puts higher values first, ByLastModified puts the newest first and blank dates last, and
    // CurrentList leaves the rows unchanged.
    const Case cases[] = {
        {HtmlOutputOrder::CurrentList, {3, 1, 4, 2}, {3, 1, 4, 2}},
        {HtmlOutputOrder::ByUrl, {1, 2, 3, 4}, {2, 4, 1, 3}},
        {HtmlOutputOrder::ByUrl, {4, 3, 2, 1}, {4, 2, 1, 3}},
        {HtmlOutputOrder::ByPriority, {1, 2, 3, 4}, {2, 4, 1, 3}},
        {HtmlOutputOrder::ByPriority, {3, 4, 1, 2}, {4, 2, 3, 1}},
        {HtmlOutputOrder::ByLastModified, {1, 2, 3, 4}, {2, 1, 3, 4}},
        {HtmlOutputOrder::ByLastModified, {4, 3, 2, 1}, {2, 3, 1, 4}},
    };
    for (const auto& c : cases) {
        auto rows = c.start;
        SortPositions(map, rows, c.order);
        EXPECT_EQ(rows, c.sorted) << OutputOrderText(c.order);
    }
    // Each order's text must parse back to the same order, and text in other forms is refused.
    for (auto order : {HtmlOutputOrder::CurrentList, HtmlOutputOrder::ByUrl, HtmlOutputOrder::ByPriority,
                       HtmlOutputOrder::ByLastModified})
        EXPECT_EQ(ParseOutputOrder(OutputOrderText(order)), order);
    EXPECT_THROW(ParseOutputOrder("by url"), GenerateError);
}

} // namespace
} // namespace varnolt
