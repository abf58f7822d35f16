/*
 * Checks how a cvSiteMap is split into sitemap files and how each file is written. PlanXmlSitemap
 * turns the item count, the URL limit and the byte limit into 1-based inclusive part ranges.
 * WriteXmlSitemap writes either one urlset file or an index at the master path followed by
 * numbered parts, and reports the paths, the output folder and the upload list. XmlSitemapRun does
 * the same work in steps and counts the items it leaves out. Each test fills a map through the
 * fixtures, writes into a TempDir, and reads the files back with pugixml (zlib for gzip) to check
 * locations, names and schema validity.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <zlib.h>

#include <filesystem>
#include <vector>

#include "GenerateFixtures.h"
#include "TestPaths.h"
#include "generate/GenerateError.h"
#include "generate/XmlSitemapWriter.h"

namespace varnolt {
namespace {

namespace fs = std::filesystem;
using test::FillSiteMap;
using test::MakeItem;
using test::ReadFile;
using test::SchemaErrors;
using test::TempDir;

// Reads a whole gzip file in 64 KiB chunks; a file that cannot be opened gives an empty string,
// and a read error ends the loop early, so either one shows up as missing text rather than an
// exception.
std::string Gunzip(const fs::path& file) {
    gzFile gz = gzopen(file.c_str(), "rb");
    if (gz == nullptr) return {};
    std::string out;
    char buf[65536];
    int n;
    while ((n = gzread(gz, buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
    gzclose(gz);
    return out;
}

// The <loc> texts of a written URL set or index.
std::vector<std::string> Locs(const std::string& xml, const char* entry = "url") {
    pugi::xml_document doc;
    // A parse failure is recorded without stopping the test and shows the first 200 characters;
    // the empty document then yields no locations.
    EXPECT_TRUE(doc.load_buffer(xml.data(), xml.size())) << xml.substr(0, 200);
    std::vector<std::string> locs;
    // child_value gives an empty string for an entry without a <loc>, so such an entry still
    // counts.
    for (auto node : doc.document_element().children(entry)) locs.push_back(node.child_value("loc"));
    return locs;
}

// The location the split test expects for the i-th item, counting from 1, in the order FillSiteMap
// adds them.
std::string Url(int i) { return "http://www.example.com/page" + std::to_string(i) + ".html"; }

// Each part is an inclusive range of 1-based item numbers, and the file count is the item count
// over the limit rounded up: 80001 items at 40000 gives 40000, 40000 and a last part holding only
// item 80001.
TEST(XmlSitemapPlan, FileCountIsCountOverLimitRoundedUp) {
    struct Case {
        int count;
        int limit;
        std::vector<std::pair<int, int>> parts;
    };
    const Case cases[] = {
        {39999, 40000, {{1, 39999}}},
        {40000, 40000, {{1, 40000}}},
        {40001, 40000, {{1, 40000}, {40001, 40001}}},
        {80000, 40000, {{1, 40000}, {40001, 80000}}},
        {80001, 40000, {{1, 40000}, {40001, 80000}, {80001, 80001}}},
        {50000, 50000, {{1, 50000}}},
        {1, 40000, {{1, 1}}},
        {7, 3, {{1, 3}, {4, 6}, {7, 7}}},
    };
    for (const auto& c : cases) {
        cvSiteMap map;
        FillSiteMap(map, c.count);
        XmlSitemapOptions options;
        options.urlsPerFile = c.limit;
        const auto plan = PlanXmlSitemap(map, options);
        ASSERT_EQ(plan.FileCount(), static_cast<int>(c.parts.size())) << c.count << "/" << c.limit;
        for (std::size_t k = 0; k < c.parts.size(); ++k) {
            EXPECT_EQ(plan.parts[k].first, c.parts[k].first) << c.count << " part " << k + 1;
            EXPECT_EQ(plan.parts[k].last, c.parts[k].second) << c.count << " part " << k + 1;
        }
    }
}

// Refused settings: an empty map, a URL limit outside 1..50000, and a byte limit too small to hold
// the frame and one entry.
TEST(XmlSitemapPlan, RefusesImpossibleSettings) {
    cvSiteMap empty;
    XmlSitemapOptions options;
    EXPECT_THROW(PlanXmlSitemap(empty, options), GenerateError);
    cvSiteMap map;
    FillSiteMap(map, 3);
    for (int limit : {0, -1, 50001}) {
        options.urlsPerFile = limit;
        EXPECT_THROW(PlanXmlSitemap(map, options), GenerateError) << limit;
    }
    // The URL limit is valid again, so only the byte limit is at fault here.
    options.urlsPerFile = 40000;
    options.maxFileBytes = 100; // smaller than any entry with its frame
    EXPECT_THROW(PlanXmlSitemap(map, options), GenerateError);
}

// Thirty URLs of more than 200 characters each, under a 2,000-byte cap, force more than three
// parts even though the URL limit would fit them all in one file.
TEST(XmlSitemapPlan, ByteLimitCutsPartsBeforeTheUrlLimit) {
    cvSiteMap map;
    for (int i = 1; i <= 30; ++i)
        map.Add(MakeItem("http://www.example.com/" + std::string(200, 'a') + std::to_string(i)));
    TempDir dir;
    XmlSitemapOptions options;
    options.masterPath = (dir / "Sitemap.xml").string();
    // A split needs a folder address for the index entries; without one WriteXmlSitemap refuses.
    options.folderAddress = "http://www.example.com/";
    options.maxFileBytes = 2000;
    const auto files = WriteXmlSitemap(map, options);
    ASSERT_GT(files.paths.size(), 3u);
    std::size_t urls = 0;
    // Index 0 is the index file, so only the parts from index 1 are checked against the cap and
    // counted.
    for (std::size_t k = 1; k < files.paths.size(); ++k) {
        EXPECT_LE(fs::file_size(files.paths[k]), options.maxFileBytes) << files.paths[k];
        urls += Locs(ReadFile(files.paths[k])).size();
    }
    EXPECT_EQ(urls, 30u);
}

TEST(XmlSitemapPlan, ByteLimitFillsPartsExactly) {
    // Measure the frame and one entry from written files, then allow exactly
    // three entries a file: the parts must hold three each, not fewer.
    TempDir dir;
    // Writes n fixture items to the same m.xml with default options and returns its size; each
    // call overwrites the previous file.
    const auto sizeOf = [&](int n) {
        cvSiteMap map;
        FillSiteMap(map, n);
        XmlSitemapOptions options;
        options.masterPath = (dir / "m.xml").string();
        WriteXmlSitemap(map, options);
        return fs::file_size(options.masterPath);
    };
    const std::uint64_t one = sizeOf(1), two = sizeOf(2); // page1, page2: same length
    // Two entries minus one entry gives one entry's size, and removing that from the one-entry
    // file leaves the frame; for example 300 and 360 bytes give an entry of 60 and a frame of 240.
    const std::uint64_t entry = two - one, frame = one - entry;
    cvSiteMap map;
    FillSiteMap(map, 9); // page1..page9: same length
    XmlSitemapOptions options;
    // At exactly frame plus three entries, or one byte more, nine items make three full parts:
    // 1-3, 4-6 and 7-9.
    for (std::uint64_t extra : {0, 1}) {
        options.maxFileBytes = frame + 3 * entry + extra;
        const auto plan = PlanXmlSitemap(map, options);
        ASSERT_EQ(plan.FileCount(), 3) << extra;
        EXPECT_EQ(plan.parts[1].first, 4);
        EXPECT_EQ(plan.parts[2].last, 9);
    }
    // One byte short fits only two entries a part, so nine items need ceil(9 / 2) = 5 parts.
    options.maxFileBytes = frame + 3 * entry - 1;
    EXPECT_EQ(PlanXmlSitemap(map, options).FileCount(), 5);
}

TEST(XmlSitemapWriter, SplitWritesIndexThenPartsInUploadOrder) {
    struct Case {
        int count;
        std::vector<std::size_t> partSizes; // empty: one file, no index
    };
    // With four URLs a file, three or four items stay in one file with no index, five give parts
    // of 4 and 1, and nine give 4, 4 and 1.
    const Case cases[] = {{3, {}}, {4, {}}, {5, {4, 1}}, {8, {4, 4}}, {9, {4, 4, 1}}};
    for (const auto& c : cases) {
        TempDir dir;
        cvSiteMap map;
        FillSiteMap(map, c.count);
        XmlSitemapOptions options;
        options.masterPath = (dir / "Sitemap.xml").string();
        options.urlsPerFile = 4;
        options.folderAddress = "http://www.example.com/maps/";
        options.today = "2026-12-13";
        const auto files = WriteXmlSitemap(map, options);
        // The output folder is the master's directory with a trailing slash.
        EXPECT_EQ(files.sOutputFolder, dir.path().string() + "/");
        if (c.partSizes.empty()) {
            // The upload list names each file followed by '?'; a single file lists only the
            // master.
            EXPECT_EQ(files.sUploadFiles, options.masterPath + "?") << c.count;
            EXPECT_EQ(Locs(ReadFile(options.masterPath)).size(), static_cast<std::size_t>(c.count));
            // Exactly one file is in the folder, so no index or part was written beside the
            // master.
            EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
            continue;
        }
        std::string upload = options.masterPath + "?";
        std::vector<std::string> indexLocs;
        // Runs across all parts, so the items must appear in their map order with none missing or
        // repeated between parts.
        int next = 1;
        for (std::size_t k = 1; k <= c.partSizes.size(); ++k) {
            const std::string part = (dir / ("Sitemap-" + std::to_string(k) + ".xml")).string();
            upload += part + "?";
            // Each index entry is the folder address joined to the part's file name.
            indexLocs.push_back("http://www.example.com/maps/Sitemap-" + std::to_string(k) + ".xml");
            const auto locs = Locs(ReadFile(part));
            ASSERT_EQ(locs.size(), c.partSizes[k - 1]) << c.count << " part " << k;
            for (const auto& loc : locs) EXPECT_EQ(loc, Url(next++));
        }
        EXPECT_EQ(next, c.count + 1);
        EXPECT_EQ(files.sUploadFiles, upload) << c.count;
        const std::string index = ReadFile(options.masterPath);
        EXPECT_EQ(Locs(index, "sitemap"), indexLocs);
        pugi::xml_document doc;
        doc.load_string(index.c_str());
        // Every index entry carries options.today as its lastmod.
        for (auto s : doc.document_element().children("sitemap")) EXPECT_STREQ(s.child_value("lastmod"), "2026-12-13");
    }
}

// XmlPartPath puts "-k" before each lowercase ".xml" in the last path component only:
// "a.xml.b.xml" with k = 2 becomes "a-2.xml.b-2.xml", a directory named "site.xml" stays as it is,
// ".XML" is not matched, and a ".gz" after ".xml" is kept.
TEST(XmlSitemapWriter, PartNamesReplaceEveryXmlInTheFileNameOnly) {
    struct Case {
        std::string master;
        int k;
        std::string part;
    };
    const Case cases[] = {
        {"/out/Sitemap.xml", 1, "/out/Sitemap-1.xml"},
        {"/out/Sitemap.xml", 12, "/out/Sitemap-12.xml"},
        {"/out/a.xml.b.xml", 2, "/out/a-2.xml.b-2.xml"},
        {"/site.xml/Sitemap.xml", 1, "/site.xml/Sitemap-1.xml"},
        {"/out/Sitemap.XML.xml", 3, "/out/Sitemap.XML-3.xml"},
        {"/out/Sitemap.xml.gz", 2, "/out/Sitemap-2.xml.gz"},
        {"Sitemap.xml", 2, "Sitemap-2.xml"},
    };
    for (const auto& c : cases) EXPECT_EQ(XmlPartPath(c.master, c.k), c.part) << c.master;
}

// Five items at four a file need a split, and the split is refused when the master's file name
// holds no lowercase ".xml" or the folder address is empty.
TEST(XmlSitemapWriter, SplitIsRefusedBeforeWritingWhenPartsCannotBeNamedOrIndexed) {
    TempDir dir;
    cvSiteMap map;
    FillSiteMap(map, 5);
    XmlSitemapOptions options;
    options.urlsPerFile = 4;
    options.folderAddress = "http://www.example.com/";
    for (const std::string name : {"Sitemap", "Sitemap.XML", "site.xml.d/Sitemap"}) {
        options.masterPath = (dir / name).string();
        try {
            WriteXmlSitemap(map, options);
            ADD_FAILURE() << name << " was accepted";
        } catch (const GenerateError& e) {
            // The message must mention ".xml", so the refusal names what the file name lacks.
            EXPECT_NE(std::string(e.what()).find(".xml"), std::string::npos) << e.what();
        }
    }
    options.masterPath = (dir / "Sitemap.xml").string();
    options.folderAddress.clear();
    EXPECT_THROW(WriteXmlSitemap(map, options), GenerateError);
    // No file exists after any of the refusals, so the checks run before anything is written.
    EXPECT_TRUE(fs::is_empty(dir.path()));

    // A single file needs neither.
    cvSiteMap small;
    FillSiteMap(small, 4);
    options.masterPath = (dir / "Sitemap").string();
    // Four items fit one file, so a name without ".xml" and an empty folder address are both
    // accepted.
    EXPECT_EQ(WriteXmlSitemap(small, options).paths.size(), 1u);
}

TEST(XmlSitemapWriter, OptionalChildrenFollowTheFlags) {
    cvSiteMap map;
    // The items cover a valid leap day, an empty date, a day-first date, a full timestamp, and
    // frequencies in mixed case, one of them unknown.
    map.Add(MakeItem("http://www.example.com/a", "", "2024-02-29", "Never", 7));
    map.Add(MakeItem("http://www.example.com/b", "", "", "Weekly", 10));
    map.Add(MakeItem("http://www.example.com/c", "", "15/01/2024", "Sometimes", 0));
    map.Add(MakeItem("http://www.example.com/d", "", "2024-01-15T10:20:30Z", "DAILY", 25));
    struct Case {
        bool modified, changeFreq, priorities;
        std::vector<std::string> lines;
    };
    // The expected strings show priorities as tenths (7 gives 0.7, 0 gives 0.0) with 25 written as
    // 1.0, and frequencies in lowercase.
    const Case cases[] = {
        {false,
         false,
         false,
         {"<url><loc>http://www.example.com/a</loc></url>", "<url><loc>http://www.example.com/b</loc></url>"}},
        {true,
         true,
         true,
         {"<url><loc>http://www.example.com/a</loc><lastmod>2024-02-29</lastmod>"
          "<changefreq>never</changefreq><priority>0.7</priority></url>",
          // An empty or malformed date and an unknown frequency are left out.
          "<url><loc>http://www.example.com/b</loc><changefreq>weekly</changefreq>"
          "<priority>1.0</priority></url>",
          "<url><loc>http://www.example.com/c</loc><priority>0.0</priority></url>",
          "<url><loc>http://www.example.com/d</loc><lastmod>2024-01-15T10:20:30Z</lastmod>"
          "<changefreq>daily</changefreq><priority>1.0</priority></url>"}},
        {false, false, true, {"<url><loc>http://www.example.com/a</loc><priority>0.7</priority></url>"}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        XmlSitemapOptions options;
        options.masterPath = (dir / "Sitemap.xml").string();
        options.includeModified = c.modified;
        options.includeChangeFreq = c.changeFreq;
        options.includePriorities = c.priorities;
        WriteXmlSitemap(map, options);
        const std::string xml = ReadFile(options.masterPath);
        // Whole <url> elements are found as substrings, so the writer must put no whitespace
        // between a <url>'s children.
        for (const auto& line : c.lines) EXPECT_NE(xml.find(line), std::string::npos) << line << "\nin\n" << xml;
        // SchemaErrors returns an empty string when the file validates against the named schema.
        EXPECT_EQ(SchemaErrors(options.masterPath, "sitemap.xsd"), "");
    }
}

TEST(XmlSitemapWriter, EveryFileValidatesAgainstTheProtocolSchema) {
    struct Case {
        std::string ns;
        bool gzip;
        std::string urlsetXsd, indexXsd;
    };
    // The 0.9 and 0.84 namespaces each check against their own schemas; the third case repeats 0.9
    // with gzip.
    const Case cases[] = {
        {kSitemapNamespace09, false, "sitemap.xsd", "siteindex.xsd"},
        {kSitemapNamespace084, false, "sitemap-0.84.xsd", "siteindex-0.84.xsd"},
        {kSitemapNamespace09, true, "sitemap.xsd", "siteindex.xsd"},
    };
    cvSiteMap map;
    // Six ordinary items and three odd ones make nine, which at four a file gives an index and
    // three parts.
    FillSiteMap(map, 6);
    // Hostile and unusual text that must still give valid documents.
    map.Add(MakeItem("http://www.example.com/q?a=1&b=<2>&c=\"'x'\"", "", "2024-13-01"));
    // Control bytes and byte sequences that are not all valid UTF-8.
    map.Add(MakeItem("http://www.example.com/ctl\x01\x1f\x7f/\xff\xfe\xef\xbf\xbf/caf\xc3\xa9"));
    // The CDATA end marker "]]>" in the path, together with a priority of 99.
    map.Add(MakeItem("http://www.example.com/]]>", "", "2024-02-29", "Hourly", 99));
    for (const auto& c : cases) {
        TempDir dir;
        XmlSitemapOptions options;
        options.masterPath = (dir / "Sitemap.xml").string();
        options.includeModified = options.includeChangeFreq = options.includePriorities = true;
        options.namespaceUri = c.ns;
        options.gzip = c.gzip;
        options.urlsPerFile = 4;
        // An ampersand in the folder address must be escaped inside the index.
        options.folderAddress = "http://www.example.com/a&b/";
        const auto files = WriteXmlSitemap(map, options);
        ASSERT_EQ(files.paths.size(), 4u);
        for (std::size_t k = 0; k < files.paths.size(); ++k) {
            const auto& path = files.paths[k];
            EXPECT_EQ(path.size() > 3 && path.substr(path.size() - 3) == ".gz", c.gzip) << path;
            const std::string xml = c.gzip ? Gunzip(path) : ReadFile(path);
            EXPECT_NE(xml.find("xmlns=\"" + c.ns + "\""), std::string::npos) << path;
            // Path 0 is the index and is checked against the index schema; the rest are checked
            // against the urlset schema.
            EXPECT_EQ(SchemaErrors(path, k == 0 ? c.indexXsd : c.urlsetXsd), "") << path;
        }
        if (c.gzip) {
            // With gzip the master gets ".gz" appended, parts are named "Sitemap-1.xml.gz" and so
            // on, and the index points at the ".gz" names with '&' read back unescaped.
            EXPECT_EQ(files.paths[0], options.masterPath + ".gz");
            EXPECT_EQ(files.paths[1], (dir / "Sitemap-1.xml.gz").string());
            EXPECT_EQ(Locs(Gunzip(files.paths[0]), "sitemap")[0], "http://www.example.com/a&b/Sitemap-1.xml.gz");
        }
    }
}

TEST(XmlSitemapWriter, HostileUrlsAreEscapedIntoValidLocations) {
    // What a parser reads back from <loc>: well-formed URLs as stored, and
    // anything a URI cannot hold percent-encoded.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"http://www.example.com/q?a=1&b=2;c='3'", "http://www.example.com/q?a=1&b=2;c='3'"},
        {"http://www.example.com/%7Euser/a%20b", "http://www.example.com/%7Euser/a%20b"},
        {"http://[::1]:8080/x", "http://[::1]:8080/x"},
        {"http://www.example.com/<script>\"", "http://www.example.com/%3Cscript%3E%22"},
        {"http://www.example.com/a]]>b", "http://www.example.com/a%5D%5D%3Eb"},
        {"http://www.example.com/a b#top#2", "http://www.example.com/a%20b#top%232"},
        {"http://www.example.com/100%", "http://www.example.com/100%25"},
        {"http://www.example.com/\x01\x1f\x7f", "http://www.example.com/%01%1F%7F"},
        {"http://www.example.com/caf\xc3\xa9", "http://www.example.com/caf%C3%A9"},
        {"http://www.example.com/\xff", "http://www.example.com/%FF"},
    };
    cvSiteMap map;
    for (const auto& c : cases) map.Add(MakeItem(c.first));
    TempDir dir;
    XmlSitemapOptions options;
    options.masterPath = (dir / "Sitemap.xml").string();
    WriteXmlSitemap(map, options);
    const auto locs = Locs(ReadFile(options.masterPath));
    ASSERT_EQ(locs.size(), cases.size());
    // Locations come back in the order the items were added, one for each item.
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(locs[i], cases[i].second) << i;
    EXPECT_EQ(SchemaErrors(options.masterPath, "sitemap.xsd"), "");
}

// The schema holds <loc> to 2,048 characters: a longer one is left out and
// counted rather than written invalid. Length counts after escaping.
TEST(XmlSitemapWriter, LocationsLongerThanTheSchemaAllowsAreLeftOutAndCounted) {
    const std::string head = "http://www.example.com/";
    struct Case {
        const char* name;
        std::string url;
        bool written;
    };
    // Each escaped space is "%20" and each quote "%22", three characters apiece: 23 + 700 × 3 =
    // 2,123 goes over the limit, while 23 + 674 × 3 = 2,045 stays under it.
    const Case cases[] = {
        {"2,048 characters", head + std::string(2048 - head.size(), 'a'), true},
        {"2,049 characters", head + std::string(2049 - head.size(), 'a'), false},
        {"723 bytes that escape to 2,123 characters", head + std::string(700, ' '), false},
        {"697 bytes that escape to 2,045 characters", head + std::string(674, '"'), true},
    };
    cvSiteMap map;
    // One short URL first, so at least one location is always written.
    map.Add(MakeItem("http://www.example.com/first.html"));
    for (const auto& c : cases) map.Add(MakeItem(c.url));
    TempDir dir;
    XmlSitemapOptions options;
    options.masterPath = (dir / "Sitemap.xml").string();
    XmlSitemapRun run(map, options);
    // The test requires Start to return false here, and then calls Step with a default budget
    // until it returns true.
    ASSERT_FALSE(run.Start());
    while (!run.Step(StepBudget{})) {}
    ASSERT_FALSE(run.Failure());
    const auto locs = Locs(ReadFile(options.masterPath));
    // Starts at 1 for first.html, which is always written.
    std::size_t written = 1;
    for (const auto& c : cases) {
        written += c.written ? 1 : 0;
        for (const auto& loc : locs) EXPECT_LE(loc.size(), kMaxLocLength) << c.name;
    }
    EXPECT_EQ(locs.size(), written);
    // The 2,049-character URL and the one that escapes to 2,123 characters are the two left out.
    EXPECT_EQ(run.LeftOutLong(), 2);
    EXPECT_EQ(run.LeftOutMessage(),
              "Left out 2 items whose URL is longer than 2,048 characters, the most a sitemap's <loc> may hold.");
    EXPECT_EQ(SchemaErrors(options.masterPath, "sitemap.xsd"), "");
}

TEST(XmlSitemapWriter, NamespaceSetting) {
    // An empty setting, the version number or the full URI all select their namespace; any other
    // URI is refused.
    EXPECT_EQ(XmlNamespaceUri(""), kSitemapNamespace09);
    EXPECT_EQ(XmlNamespaceUri("0.9"), kSitemapNamespace09);
    EXPECT_EQ(XmlNamespaceUri(kSitemapNamespace09), kSitemapNamespace09);
    EXPECT_EQ(XmlNamespaceUri("0.84"), kSitemapNamespace084);
    EXPECT_EQ(XmlNamespaceUri(kSitemapNamespace084), kSitemapNamespace084);
    EXPECT_THROW(XmlNamespaceUri("http://example.com/other"), GenerateError);
}

TEST(XmlSitemapWriter, UnwritablePathIsAnErrorNamingThePath) {
    TempDir dir;
    cvSiteMap map;
    FillSiteMap(map, 2);
    XmlSitemapOptions options;
    // The parent directory "missing" does not exist, so the master cannot be created.
    options.masterPath = (dir / "missing" / "Sitemap.xml").string();
    try {
        WriteXmlSitemap(map, options);
        ADD_FAILURE() << "no error";
    } catch (const GenerateError& e) {
        // The error text must contain the full master path.
        EXPECT_NE(std::string(e.what()).find(options.masterPath), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace varnolt
