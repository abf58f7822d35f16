/*
 * Checks the rule that only http and https URLs go into a sitemap: at the IsSitemapUrl predicate,
 * in the wording of the left-out count, and through the XML, text and HTML writers. FillMixed
 * builds one site map mixing kept and rejected URLs; each writer run is driven to the end by a
 * shared RunToEnd helper that returns the files written, and the test compares LeftOut counts and
 * file contents. An XML run over a map with no usable URL must refuse at Start and write nothing.
 */
#include <gtest/gtest.h>

#include "GenerateFixtures.h"
#include "TestPaths.h"
#include "generate/HtmlSitemapWriter.h"
#include "generate/SitemapOrder.h"
#include "generate/SitemapUrl.h"
#include "generate/TextSitemapWriter.h"
#include "generate/XmlSitemapWriter.h"

namespace varnolt {
namespace {

using test::MakeItem;
using test::ReadFile;
using test::SchemaErrors;
using test::TempDir;
using test::WriteFile;

TEST(SitemapUrl, OnlyHttpAndHttpsUrlsGoIntoASitemap) {
    struct Case {
        const char* url;
        bool kept;
    };
    // The scheme is matched without regard to case, yet something must follow "//", a leading
    // space is not trimmed away, and relative paths are rejected.
    const Case cases[] = {
        {"http://www.example.com/", true},
        {"HTTPS://www.example.com/a", true},
        {"https://x", true},
        {"", false},
        {"http://", false},
        {"https://", false},
        {"javascript:alert(1)", false},
        {"JavaScript:void(0)", false},
        {"mailto:me@example.com", false},
        {"file:///var/www/index.html", false},
        {"ftp://www.example.com/a", false},
        {"/relative/page.html", false},
        {" http://www.example.com/", false},
        {"httpx://www.example.com/", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsSitemapUrl(c.url), c.kept) << "'" << c.url << "'";
    // The text picks singular or plural and groups thousands with commas: 1 gives "1 item whose",
    // 1234 gives "1,234 items whose".
    EXPECT_EQ(LeftOutText(1), "Left out 1 item whose URL is empty or not an http or https address.");
    EXPECT_EQ(LeftOutText(1234), "Left out 1,234 items whose URL is empty or not an http or https "
                                 "address.");
}

// A site map where items 2, 4, 5 and 7 must never reach an output.
void FillMixed(cvSiteMap& map) {
    // Items 2, 4, 5 and 7 are the empty, javascript, file and mailto URLs.
    for (const char* url :
         {"http://www.example.com/a.html", "", "https://www.example.com/b.html", "javascript:alert(document.cookie)",
          "file:///etc/passwd", "HTTP://www.example.com/c.html", "mailto:owner@example.com"})
        map.Add(MakeItem(url, "T"));
}

TEST(SitemapUrl, GeneratorsLeaveOutEmptyAndNonHttpUrlsAndCountThem) {
    TempDir dir;
    cvSiteMap map;
    FillMixed(map);
    const std::string kept[] = {"http://www.example.com/a.html", "https://www.example.com/b.html",
                                "HTTP://www.example.com/c.html"};
    // Fragments that would show up if a rejected item leaked: the scheme prefixes, an empty XML
    // loc or an empty href.
    const char* leftOut[] = {"javascript:", "file:", "mailto:", "<loc></loc>", "href=\"\""};

    XmlSitemapOptions xml;
    xml.masterPath = (dir / "Sitemap.xml").string();
    xml.includeModified = xml.includeChangeFreq = xml.includePriorities = true;
    XmlSitemapRun xmlRun(map, xml);
    TextSitemapRun textRun(map, (dir / "Sitemap.txt").string());
    HtmlSitemapOptions html;
    html.masterPath = (dir / "Sitemap.html").string();
    html.templatePath = (dir / "t.html").string();
    // A minimal template with one repeated anchor per row, so a leaked empty URL would appear as
    // href="".
    WriteFile(html.templatePath, "<!--REPEATBEGIN--><a href=\"%INDEXEDURL%\">%PAGETITLE%</a>"
                                 "<!--REPEATEND-->");
    // Every position in the map is a row, so the HTML writer is also offered the rejected items
    // and must skip them itself.
    html.rows = AllPositions(map);
    HtmlSitemapRun htmlRun(map, html);

    // Cast to the common base so one loop drives all three writers through the same checks.
    for (GenerateRun* run : {static_cast<GenerateRun*>(&xmlRun), static_cast<GenerateRun*>(&textRun),
                             static_cast<GenerateRun*>(&htmlRun)}) {
        const GeneratedFiles files = RunToEnd(*run);
        // 4 is the count of items 2, 4, 5 and 7; each writer must report the same number.
        EXPECT_EQ(run->LeftOut(), 4);
        ASSERT_EQ(files.paths.size(), 1u);
        const std::string text = ReadFile(files.paths[0]);
        for (const auto& url : kept) EXPECT_NE(text.find(url), std::string::npos) << url;
        for (const char* bad : leftOut) EXPECT_EQ(text.find(bad), std::string::npos) << bad;
    }
    EXPECT_EQ(SchemaErrors(dir / "Sitemap.xml", "sitemap.xsd"), "");
    // The text sitemap is exactly the kept URLs in their order, each ended by CRLF.
    EXPECT_EQ(ReadFile(dir / "Sitemap.txt"), kept[0] + "\r\n" + kept[1] + "\r\n" + kept[2] + "\r\n");
}

TEST(SitemapUrl, ASiteMapWithoutAnyHttpUrlIsRefusedForXml) {
    TempDir dir;
    cvSiteMap map;
    map.Add(MakeItem(""));
    map.Add(MakeItem("javascript:void(0)"));
    XmlSitemapOptions xml;
    xml.masterPath = (dir / "Sitemap.xml").string();
    XmlSitemapRun run(map, xml);
    const auto message = run.Start();
    ASSERT_TRUE(message);
    // Start reports the refusal with the item count before any output is opened, and the file must
    // not exist afterwards.
    EXPECT_NE(message->text.English().find("None of the 2 items has an http or https URL"), std::string::npos)
        << message->text;
    EXPECT_FALSE(std::filesystem::exists(dir / "Sitemap.xml"));
}

} // namespace
} // namespace varnolt
