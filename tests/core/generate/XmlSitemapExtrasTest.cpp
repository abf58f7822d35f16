// Language alternates and images in the XML sitemap.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GenerateFixtures.h"
#include "TestPaths.h"
#include "generate/XmlExtrasChoice.h"
#include "generate/XmlSitemapWriter.h"

namespace varnolt {
namespace {

namespace fs = std::filesystem;
using test::MakeItem;
using test::ReadFile;
using test::SchemaErrors;
using test::TempDir;

// The exact namespace declarations on the root element; tests check them as substrings to see
// whether each extra was declared.
const char* const kXhtmlDeclaration = " xmlns:xhtml=\"http://www.w3.org/1999/xhtml\"";
const char* const kImageDeclaration = " xmlns:image=\"http://www.google.com/schemas/sitemap-image/1.1\"";

// A cluster of three languages with x-default, a gallery of images, a plain page.
void FillSite(cvSiteMap& map) {
    // The English page lists itself among its alternates, and the French URL holds '&' to check
    // escaping inside href.
    auto en = MakeItem("http://site.test/en/");
    en->SetAlternates({{"en", "http://site.test/en/"},
                       {"de", "http://site.test/de/"},
                       {"fr", "http://site.test/fr/?a=1&b=2"},
                       {"x-default", "http://site.test/"}});
    en->SetImages({"http://site.test/en/hero.jpg"});
    auto gallery = MakeItem("http://site.test/gallery");
    // The second image holds a space and a non-ASCII character to check percent-encoding in
    // image:loc.
    gallery->SetImages({"http://cdn.test/1.png", "http://cdn.test/caf\xC3\xA9 2.png"});
    map.Add(en);
    map.Add(gallery);
    map.Add(MakeItem("http://site.test/plain"));
}

// Writes a single sitemap with last-modified dates on and the given extras, and returns the file's
// text.
std::string Write(const cvSiteMap& map, const fs::path& dir, bool alternates, bool images) {
    XmlSitemapOptions options;
    options.masterPath = (dir / "Sitemap.xml").string();
    options.includeModified = true;
    options.includeAlternates = alternates;
    options.includeImages = images;
    WriteXmlSitemap(map, options);
    return ReadFile(options.masterPath);
}

TEST(XmlSitemapExtras, EntriesAndDeclarationsFollowTheChoices) {
    cvSiteMap map;
    FillSite(map);
    // The last two alternates must appear next to each other, with '&' written as &amp;.
    const std::string alternate =
        "<xhtml:link rel=\"alternate\" hreflang=\"fr\" href=\"http://site.test/fr/?a=1&amp;b=2\"/>"
        "<xhtml:link rel=\"alternate\" hreflang=\"x-default\" href=\"http://site.test/\"/>";
    const std::string image = "<image:image><image:loc>http://cdn.test/caf%C3%A9%202.png</image:loc></image:image>";
    struct Case {
        bool alternates, images;
    };
    // All four combinations of the two choices.
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(std::string("alternates ") + (c.alternates ? "on" : "off") + ", images " +
                     (c.images ? "on" : "off"));
        TempDir dir;
        const std::string xml = Write(map, dir.path(), c.alternates, c.images);
        // Each namespace is declared exactly when its extra is written.
        EXPECT_EQ(xml.find(kXhtmlDeclaration) != std::string::npos, c.alternates);
        EXPECT_EQ(xml.find(alternate) != std::string::npos, c.alternates);
        EXPECT_EQ(xml.find(kImageDeclaration) != std::string::npos, c.images);
        EXPECT_EQ(xml.find(image) != std::string::npos, c.images);
        // After the protocol's own children, as the URL set's schema wants.
        EXPECT_NE(xml.find("<loc>http://site.test/plain</loc><lastmod>2024-01-15</lastmod></url>"), std::string::npos);
        EXPECT_EQ(SchemaErrors(dir.path() / "Sitemap.xml", "sitemap-extensions.xsd"), "");
    }
}

// Turning both choices on for a map that has no alternates or images must add nothing, not even
// the declarations.
TEST(XmlSitemapExtras, WithoutThemTheBytesAreTheSame) {
    cvSiteMap plain;
    plain.Add(MakeItem("http://site.test/a"));
    plain.Add(MakeItem("http://site.test/b"));
    TempDir dir;
    const std::string reference = Write(plain, dir.path(), false, false);
    TempDir on;
    EXPECT_EQ(Write(plain, on.path(), true, true), reference);

    // Extras the owner left unticked leave the file as it would be without them.
    cvSiteMap withExtras;
    FillSite(withExtras);
    cvSiteMap stripped;
    FillSite(stripped);
    for (const auto& item : stripped.All()) {
        item->SetAlternates({});
        item->SetImages({});
    }
    TempDir a, b;
    // With both choices off, the items' alternates and images are ignored, so the bytes match a
    // map with none.
    EXPECT_EQ(Write(withExtras, a.path(), false, false), Write(stripped, b.path(), false, false));
}

TEST(XmlSitemapExtras, EachPartDeclaresOnlyWhatItUses) {
    cvSiteMap map;
    map.Add(MakeItem("http://site.test/1"));
    map.Add(MakeItem("http://site.test/2"));
    auto de = MakeItem("http://site.test/de/");
    de->SetAlternates({{"de", "http://site.test/de/"}, {"en", "http://site.test/en/"}});
    map.Add(de);
    TempDir dir;
    XmlSitemapOptions options;
    options.masterPath = (dir.path() / "Sitemap.xml").string();
    options.includeAlternates = options.includeImages = true;
    // Two URLs per file gives an index plus two parts: the first holds the two plain items, the
    // second the German page with its alternates.
    options.urlsPerFile = 2;
    options.folderAddress = "http://site.test/";
    const GeneratedFiles files = WriteXmlSitemap(map, options);
    ASSERT_EQ(files.paths.size(), 3u);
    const std::string part1 = ReadFile(files.paths[1]);
    const std::string part2 = ReadFile(files.paths[2]);
    EXPECT_EQ(part1.find("xmlns:xhtml"), std::string::npos);
    EXPECT_NE(part2.find(kXhtmlDeclaration), std::string::npos);
    // Images are switched on, but nothing in this part has any, so no image namespace is declared.
    EXPECT_EQ(part2.find("xmlns:image"), std::string::npos);
    // The index file carries no extension namespace and must validate against the index schema.
    EXPECT_EQ(ReadFile(files.paths[0]).find("xmlns:"), std::string::npos);
    EXPECT_EQ(SchemaErrors(files.paths[0], "siteindex.xsd"), "");
    for (std::size_t i = 1; i < files.paths.size(); ++i)
        EXPECT_EQ(SchemaErrors(files.paths[i], "sitemap-extensions.xsd"), "") << files.paths[i];
}

TEST(XmlSitemapExtras, EntriesThatAreNoWebAddressAreLeftOut) {
    // Project files may hold anything: such entries must not make the file invalid.
    cvSiteMap map;
    auto item = MakeItem("http://site.test/a");
    item->SetAlternates({{"de", "ftp://site.test/de"}, {"", "http://site.test/x"}, {"fr", "http://site.test/fr"}});
    std::vector<std::string> images = {"data:image/png;base64,AA", "/relative.png"};
    // 1005 http images after a data URL and a relative one: the two are dropped before the limit
    // is applied, so i/0 to i/999 are kept and i/1000 onward are cut.
    for (int i = 0; i < 1005; ++i) images.push_back("http://site.test/i/" + std::to_string(i) + ".png");
    item->SetImages(images);
    map.Add(item);
    TempDir dir;
    const std::string xml = Write(map, dir.path(), true, true);
    EXPECT_EQ(xml.find("ftp://"), std::string::npos);
    EXPECT_EQ(xml.find("data:"), std::string::npos);
    EXPECT_EQ(xml.find("relative.png"), std::string::npos);
    // The ftp alternate and the one with an empty language are dropped, but the valid French one
    // stays.
    EXPECT_NE(xml.find("hreflang=\"fr\""), std::string::npos);
    EXPECT_NE(xml.find("/i/999.png"), std::string::npos);
    EXPECT_EQ(xml.find("/i/1000.png"), std::string::npos);
    EXPECT_EQ(SchemaErrors(dir.path() / "Sitemap.xml", "sitemap-extensions.xsd"), "");
}

TEST(XmlSitemapExtras, ChoicesDefaultFromTheItemsAndAreStoredOnlyWhenTheyDiffer) {
    DorvaneProject plain;
    plain.SiteMap().Add(MakeItem("http://site.test/a"));
    DorvaneProject clustered;
    FillSite(clustered.SiteMap());
    // Without a stored choice, alternates follow the items (on for the clustered site), while
    // images stay off even though the clustered site has them.
    EXPECT_FALSE(IncludeAlternatesChoice(plain));
    EXPECT_TRUE(IncludeAlternatesChoice(clustered));
    EXPECT_FALSE(IncludeImagesChoice(clustered));

    StoreIncludeAlternates(clustered, true);
    StoreIncludeImages(clustered, false);
    // Storing a value equal to the default stores nothing, so both fields stay empty.
    EXPECT_EQ(clustered.XMLIncludeAlternates(), "");
    EXPECT_EQ(clustered.XMLIncludeImages(), "");
    StoreIncludeAlternates(clustered, false);
    StoreIncludeImages(clustered, true);
    EXPECT_FALSE(IncludeAlternatesChoice(clustered));
    EXPECT_TRUE(IncludeImagesChoice(clustered));
    StoreIncludeAlternates(plain, true);
    // Storing a value that differs from the default stores "True", which the choice then reads
    // back.
    EXPECT_EQ(plain.XMLIncludeAlternates(), "True");
    EXPECT_TRUE(IncludeAlternatesChoice(plain));
}

} // namespace
} // namespace varnolt
