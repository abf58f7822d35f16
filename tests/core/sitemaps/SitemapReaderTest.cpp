/*
 * Tests ReadSitemap, which turns one fetched body into a SitemapFile. That result holds the file's
 * kind (URL set, index or text list), its namespace, the entries' fields, a count of passed-over
 * entries and an error text. The cases cover trimming and XML decoding, which roots and namespaces
 * are accepted, per-entry limits, and gzip unpacking under a size cap. They also check that
 * document type declarations neither load outside files nor expand entities. A result can hold
 * entries and an error together, as when the XML breaks after the first entry.
 */
#include "sitemaps/SitemapReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GzipForTest.h"

namespace varnolt {
namespace {

using test::Gzip;

// The XML declaration and an opened 0.9-namespace urlset root, left unclosed, so each test appends
// its own entries and closing tag.
const std::string kUrlSetOpen = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">";

// Collects the loc of every URL entry, then of every sitemap entry, so one comparison covers
// either kind of file.
std::vector<std::string> Locs(const SitemapFile& file) {
    std::vector<std::string> locs;
    for (const auto& u : file.urls) locs.push_back(u.loc);
    for (const auto& s : file.sitemaps) locs.push_back(s.loc);
    return locs;
}

TEST(SitemapReaderTest, UrlSetFieldsAreReadTrimmedAndDecoded) {
    // Whitespace and newlines around loc and changefreq are trimmed, and &amp; decodes to &. CDATA
    // content is taken as written, so b&c stays as it is. An element left out reads as empty.
    const SitemapFile file = ReadSitemap(kUrlSetOpen + "<url>\n  <loc>\n   http://example.com/a?x=1&amp;y=2  </loc>"
                                                       "<lastmod>2024-05-01</lastmod><changefreq> weekly </changefreq>"
                                                       "<priority>0.8</priority></url>"
                                                       "<url><loc><![CDATA[http://example.com/b&c]]></loc></url>"
                                                       "</urlset>");
    ASSERT_TRUE(file.Ok()) << file.error;
    EXPECT_EQ(file.kind, SitemapKind::UrlSet);
    EXPECT_EQ(file.namespaceURI, "http://www.sitemaps.org/schemas/sitemap/0.9");
    ASSERT_EQ(file.urls.size(), 2u);
    EXPECT_EQ(file.urls[0].loc, "http://example.com/a?x=1&y=2");
    EXPECT_EQ(file.urls[0].lastmod, "2024-05-01");
    EXPECT_EQ(file.urls[0].changefreq, "weekly");
    EXPECT_EQ(file.urls[0].priority, "0.8");
    EXPECT_EQ(file.urls[1].loc, "http://example.com/b&c");
    EXPECT_EQ(file.urls[1].lastmod, "");
}

// Which documents are sitemaps, and what each gives.
TEST(SitemapReaderTest, RootsAndNamespacesDecideWhatIsASitemap) {
    // errorPart is text the error must contain. An empty piece is found in any string, so it
    // asserts nothing for its row.
    struct Case {
        const char* name;
        std::string xml;
        bool ok;
        SitemapKind kind;
        std::vector<std::string> locs;
        const char* errorPart;
    };
    // The rows show several rules. An older Google namespace or no namespace is accepted, but a
    // foreign one is refused. url elements inside an index yield nothing, and image and alternate
    // locs are not taken as page URLs. Text is accepted only when every non-blank line, after a
    // byte order mark is dropped and spaces are trimmed, starts with http or https in any letter
    // case.
    const std::vector<Case> cases = {
        {"google 0.84",
         "<urlset xmlns=\"http://www.google.com/schemas/sitemap/0.84\"><url><loc>http://e.com/</loc></url></urlset>",
         true,
         SitemapKind::UrlSet,
         {"http://e.com/"},
         ""},
        {"no namespace",
         "<urlset><url><loc>http://e.com/x</loc></url></urlset>",
         true,
         SitemapKind::UrlSet,
         {"http://e.com/x"},
         ""},
        {"index",
         "<sitemapindex xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\"><sitemap><loc>http://e.com/1.xml</loc>"
         "<lastmod>2024-01-01</lastmod></sitemap><sitemap><loc>http://e.com/2.xml.gz</loc></sitemap></sitemapindex>",
         true,
         SitemapKind::Index,
         {"http://e.com/1.xml", "http://e.com/2.xml.gz"},
         ""},
        // Image and alternate entries carry loc elements of their own.
        {"extensions left alone",
         kUrlSetOpen.substr(0, kUrlSetOpen.size() - 1) +
             " xmlns:image=\"http://www.google.com/schemas/sitemap-image/1.1\""
             " xmlns:xhtml=\"http://www.w3.org/1999/xhtml\"><url><loc>http://e.com/p</loc>"
             "<image:image><image:loc>http://cdn.e.com/i.jpg</image:loc></image:image>"
             "<xhtml:link rel=\"alternate\" hreflang=\"de\" href=\"http://e.com/de/p\"/></url></urlset>",
         true,
         SitemapKind::UrlSet,
         {"http://e.com/p"},
         ""},
        {"url entries of an index are not sitemaps",
         "<sitemapindex><url><loc>http://e.com/p</loc></url></sitemapindex>",
         true,
         SitemapKind::Index,
         {},
         ""},
        {"foreign namespace",
         "<urlset xmlns=\"http://example.org/other\"><url><loc>http://e.com/</loc></url></urlset>",
         false,
         SitemapKind::UrlSet,
         {},
         "its namespace is \"http://example.org/other\""},
        {"an HTML page",
         "<!DOCTYPE html><html><head><title>Not found</title></head></html>",
         false,
         SitemapKind::UrlSet,
         {},
         "its root element is \"html\""},
        {"broken after one entry",
         "<urlset><url><loc>http://e.com/1</loc></url><url><loc>http://e.com/2</loc></urlset>",
         false,
         SitemapKind::UrlSet,
         {"http://e.com/1"},
         "the XML is broken"},
        {"cut short",
         "<urlset><url><loc>http://e.com/1</loc></url>",
         false,
         SitemapKind::UrlSet,
         {"http://e.com/1"},
         ""},
        {"text sitemap",
         "\xEF\xBB\xBFhttp://e.com/a\r\n\r\n  HTTPS://e.com/b  \nhttp://e.com/c",
         true,
         SitemapKind::Text,
         {"http://e.com/a", "HTTPS://e.com/b", "http://e.com/c"},
         ""},
        {"text that is no list of URLs", "Not Found\n", false, SitemapKind::Text, {}, "line 1 is no http or https URL"},
        {"empty", "  \r\n ", false, SitemapKind::UrlSet, {}, "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SitemapFile file = ReadSitemap(c.xml);
        EXPECT_EQ(file.Ok(), c.ok) << file.error;
        if (c.ok) {
            EXPECT_EQ(file.kind, c.kind);
        }
        // Locs are compared even for refused files. That is how the broken and cut-short rows show
        // the entry read before the fault is kept.
        EXPECT_EQ(Locs(file), c.locs);
        EXPECT_NE(file.error.find(c.errorPart), std::string::npos) << file.error;
    }
}

TEST(SitemapReaderTest, EntriesBeyondTheLimitsArePassedOverAndCounted) {
    SitemapLimits limits;
    limits.maxEntries = 2;
    limits.maxLocBytes = 30;
    const SitemapFile file = ReadSitemap(
        kUrlSetOpen + "<url><loc>http://e.com/1</loc></url>" + "<url><lastmod>2024-01-01</lastmod></url>" + // no loc
            "<url><loc>http://e.com/" + std::string(40, 'x') + "</loc></url>" + "<url><loc>http://e.com/2</loc></url>" +
            "<url><loc>http://e.com/3</loc></url></urlset>",
        limits);
    // Passing entries over is not an error, so the file stays Ok.
    EXPECT_TRUE(file.Ok());
    EXPECT_EQ(Locs(file), (std::vector<std::string>{"http://e.com/1", "http://e.com/2"}));
    EXPECT_EQ(file.passedOver, 3u);
}

TEST(SitemapReaderTest, GzipFilesAreUnpackedWithinTheSizeLimit) {
    const std::string xml = kUrlSetOpen + "<url><loc>http://e.com/a</loc></url></urlset>";
    const SitemapFile plain = ReadSitemap(Gzip(xml));
    ASSERT_TRUE(plain.Ok()) << plain.error;
    EXPECT_EQ(Locs(plain), std::vector<std::string>{"http://e.com/a"});

    // Two gzip members make one file.
    const SitemapFile members = ReadSitemap(Gzip(kUrlSetOpen + "<url><loc>http://e.com/a</loc></url>") +
                                            Gzip("<url><loc>http://e.com/b</loc></url></urlset>"));
    ASSERT_TRUE(members.Ok()) << members.error;
    EXPECT_EQ(Locs(members), (std::vector<std::string>{"http://e.com/a", "http://e.com/b"}));

    // A few kilobytes that unpack far beyond the limit are refused, not unpacked.
    SitemapLimits limits;
    // 1 << 20 is 1048576, the number in the expected message.
    limits.maxFileBytes = 1 << 20;
    // 8 MiB of spaces compress to under 64 KiB, as the assertion checks, so the refusal must come
    // from counting unpacked bytes against the limit.
    const std::string bomb = Gzip(kUrlSetOpen + std::string(8 << 20, ' ') + "</urlset>");
    ASSERT_LT(bomb.size(), 64u * 1024u);
    const SitemapFile refused = ReadSitemap(bomb, limits);
    EXPECT_NE(refused.error.find("larger than 1048576 bytes uncompressed"), std::string::npos) << refused.error;
    // Plain input of 2 MiB breaks the same limit without any gzip.
    EXPECT_NE(ReadSitemap(std::string(2 << 20, ' '), limits).error.find("larger than"), std::string::npos);

    const std::string gz = Gzip(xml);
    // Half of the compressed stream gives this exact error.
    EXPECT_EQ(ReadSitemap(gz.substr(0, gz.size() / 2)).error, "the gzip data ends early");
    std::string damaged = gz;
    // Flips bits in two bytes past the 10-byte gzip header, inside the compressed data. The test
    // asks only that the result is refused.
    damaged[12] = static_cast<char>(damaged[12] ^ 0x55);
    damaged[13] = static_cast<char>(damaged[13] ^ 0x55);
    EXPECT_FALSE(ReadSitemap(damaged).Ok());
}

TEST(SitemapReaderTest, DocumentTypesNeitherReadFilesNorExpandEntities) {
    // The first document names a local file through an external entity. The second would expand to
    // 10 × 8 × 8 × 8 = 5120 characters through nested entities. The third points at an external
    // DTD on a closed local port. Each must be refused with no URL taken.
    const std::vector<std::string> hostile = {
        // An outside entity naming a local file.
        "<?xml version=\"1.0\"?><!DOCTYPE urlset [<!ENTITY xxe SYSTEM \"file:///etc/hostname\">]>"
        "<urlset><url><loc>http://e.com/&xxe;</loc></url></urlset>",
        // Entities that double at every level.
        "<?xml version=\"1.0\"?><!DOCTYPE urlset [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
        "<urlset><url><loc>http://e.com/&d;</loc></url></urlset>",
        // An outside document type.
        "<?xml version=\"1.0\"?><!DOCTYPE urlset SYSTEM \"http://127.0.0.1:1/evil.dtd\">"
        "<urlset><url><loc>http://e.com/&ent;</loc></url></urlset>",
    };
    for (const std::string& xml : hostile) {
        SCOPED_TRACE(xml);
        const SitemapFile file = ReadSitemap(xml);
        EXPECT_FALSE(file.Ok());
        EXPECT_TRUE(file.urls.empty());
    }
}

} // namespace
} // namespace varnolt
