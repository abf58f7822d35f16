/*
 * Tests the importer that turns a file or URL of page addresses into sitemap items. It covers
 * lists of URLs, web server access logs, web archive indexes (CDX and CDXJ) and sitemaps, plain or
 * gzip. ImportFixture holds a temporary folder, a project and a fake environment with a fixed
 * today. Its Import writes the source, format and URL prefix into the project, calls Start and, if
 * nothing is refused, calls Step with a budget of two items until the run finishes. The tests then
 * compare the project's URLs and dates, the run's counters and the report text. Two tests start an
 * nginx server: one serves a sitemap index, the other writes the access log that is imported.
 */
#include "collect/ImportCollector.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "CollectTestSupport.h"
#include "GzipForTest.h"
#include "NginxServer.h"
#include "TestPaths.h"
#include "net/HttpClient.h"

namespace varnolt {
namespace {

using test::FakeEnvironment;
using test::Gzip;
using test::TempDir;
using test::WriteFile;

// The default URL prefix; paths read from logs and relative lines in lists are joined to it.
constexpr const char* kSite = "https://www.example.com/";

// Builds one line of the combined log format: client host, two dashes, a bracketed time, the
// quoted request, the status, a size of 512, an empty referrer and a user agent.
std::string LogLine(const std::string& request, int status, const std::string& host = "203.0.113.7") {
    return host + " - - [01/Feb/2024:08:00:01 +0000] \"" + request + "\" " + std::to_string(status) +
           " 512 \"-\" \"Mozilla/5.0\"";
}

struct ImportFixture {
    TempDir dir;
    DorvaneProject project;
    FakeEnvironment fake;

    // A fixed today makes the date given to pages without one predictable.
    ImportFixture() { fake.today = "2026-12-13"; }

    // Writes the bytes into the temporary folder and returns the full path, ready to pass as an
    // import source.
    std::string File(const std::string& name, const std::string& bytes) {
        WriteFile(dir / name, bytes);
        return (dir / name).string();
    }

    // Runs a whole import of `source` in small steps.
    std::unique_ptr<ImportCollector> Import(const std::string& source, const std::string& format = "auto",
                                            const std::string& prefix = kSite) {
        project.SetImportSource(source);
        project.SetImportSourceFormat(format);
        project.SetImportURLPrefix(prefix);
        auto run = std::make_unique<ImportCollector>(project, fake.Make());
        // A refusal fails the test with its English text and returns the run without stepping it.
        // Otherwise Step runs until it returns true, and the guard stops the loop if the run never
        // ends.
        const auto refusal = run->Start();
        EXPECT_FALSE(refusal) << (refusal ? refusal->text.English() : "");
        if (refusal) return run;
        int guard = 0;
        while (!run->Step(StepBudget::Items(2)) && ++guard < 100000) {}
        return run;
    }

    // Both lists follow the sitemap's own order, and the tests compare them as is.
    std::vector<std::string> URLs() const {
        std::vector<std::string> urls;
        for (const auto& item : project.SiteMap().All()) urls.emplace_back(item->URL());
        return urls;
    }
    std::vector<std::string> Dates() const {
        std::vector<std::string> dates;
        for (const auto& item : project.SiteMap().All()) dates.emplace_back(item->LastMod());
        return dates;
    }
};

// The field order matches the brace lists in the cases below: the first four are checked against
// Counters(), the rest against ImportCounts().
struct Counts {
    std::int64_t admitted, newURLs, duplicates, invalidExtensions, outside, notSuccessful, notHtml, bad;
};

void ExpectCounts(const ImportCollector& run, const Counts& want) {
    EXPECT_EQ(run.Counters().admitted, want.admitted);
    EXPECT_EQ(run.Counters().newURLs, want.newURLs);
    EXPECT_EQ(run.Counters().duplicates, want.duplicates);
    EXPECT_EQ(run.Counters().invalidExtensions, want.invalidExtensions);
    EXPECT_EQ(run.ImportCounts().outsidePrefix, want.outside);
    EXPECT_EQ(run.ImportCounts().notSuccessful, want.notSuccessful);
    EXPECT_EQ(run.ImportCounts().notHtml, want.notHtml);
    EXPECT_EQ(run.ImportCounts().badLines, want.bad);
}

TEST(ImportCollectorTest, EachFormatKeepsThePagesOfTheSiteAndCountsWhatItLeftOut) {
    // The header line names the fields. cdx builds a space-separated line in that order, with the
    // URL third, the mime type fourth and the status fifth.
    const std::string cdxHeader = " CDX N b a m s k r M S V g\n";
    const auto cdx = [](const std::string& url, const std::string& time, const std::string& mime, int status) {
        return "com,example)/x " + time + " " + url + " " + mime + " " + std::to_string(status) +
               " SHA1DIGEST - - 1043 0 crawl-00001.warc.gz\n";
    };
    // cdxj gives the same facts as a key, a time and a JSON object.
    const auto cdxj = [](const std::string& url, const std::string& time, const std::string& mime, int status) {
        return "com,example)/x " + time + " {\"url\": \"" + url + "\", \"mime\": \"" + mime + "\", \"status\": \"" +
               std::to_string(status) + "\", \"filename\": \"c.warc.gz\"}\n";
    };
    // Seven requests and one line cut short. The logo counts as an invalid extension, the absolute
    // URL of another host lies outside the prefix, the cut line is the one bad line, and the 404
    // is one of the two not successful.
    const std::string log =
        LogLine("GET / HTTP/1.1", 200) + "\r\n" + LogLine("GET /a.html?x=1 HTTP/1.1", 200) + "\r\n" +
        LogLine("GET /a.html?x=1 HTTP/1.1", 304) + "\r\n" + LogLine("POST /form.php HTTP/1.1", 200) + "\r\n" +
        LogLine("GET /gone.html HTTP/1.1", 404) + "\r\n" + LogLine("GET /img/logo.png HTTP/1.1", 200) + "\r\n" +
        LogLine("GET http://other.example/x.html HTTP/1.1", 200) + "\r\n" + "this line was cut by log rotation\r\n";
    struct Case {
        const char* name;
        const char* file;
        std::string bytes;
        std::string format; // as chosen; "auto" detects
        ImportFormat read;
        std::vector<std::string> urls;
        std::vector<std::string> dates;
        Counts counts;
    };
    const std::string s = kSite;
    // Worked counts for the list: the comment line is skipped without being counted. The root,
    // a.html and /b.html (joined to the prefix) are new; the other host is outside; "not a url" is
    // the bad line; a.html#part loses its fragment and is the duplicate; logo.png has an invalid
    // extension. That gives 4 admitted. In the CDX case the image is not HTML, the 404 and the
    // revisit with status 0 are not successful, and a page's date is the latest of its captures
    // whatever their order.
    const std::vector<Case> cases = {
        {"list with a byte-order mark and CR LF",
         "urls.txt",
         "\xEF\xBB\xBF# my pages\r\n" + s + "\r\n" + s + "a.html\r\n/b.html\r\nhttps://other.example/c.html\r\n" +
             "not a url\r\n" + s + "a.html#part\r\n" + s + "logo.png\r\n",
         "auto",
         ImportFormat::UrlList,
         {s, s + "a.html", s + "b.html"},
         {"2026-12-13", "2026-12-13", "2026-12-13"},
         {4, 3, 1, 1, 1, 0, 0, 1}},
        {"gzip access log",
         "access.log.1.gz",
         Gzip(log),
         "log",
         ImportFormat::AccessLog,
         {s, s + "a.html?x=1"},
         {"2026-12-13", "2026-12-13"},
         Counts{3, 2, 1, 1, 1, 2, 0, 1}},
        // Captures of the site's http:// address come out under the prefix's
        // https://; of several captures of a page the latest date counts.
        {"Heritrix CDX",
         "crawl.cdx",
         cdxHeader + cdx("http://www.example.com/", "20230105101010", "text/html", 200) +
             cdx("http://www.example.com/", "20240301000000", "text/html;charset=utf-8", 200) +
             cdx("https://www.example.com/p.html", "20240502000000", "text/html", 200) +
             cdx("https://www.example.com/p.html", "20220101000000", "text/html", 200) +
             cdx("https://www.example.com/logo.png", "20240101000000", "image/png", 200) +
             cdx("https://www.example.com/gone.html", "20240101000000", "text/html", 404) +
             cdx("https://www.example.com/", "20240401000000", "warc/revisit", 0) +
             cdx("https://cdn.example.com/x.html", "20240101000000", "text/html", 200) + "com,example)/ broken\n",
         "cdx",
         ImportFormat::Cdx,
         {s, s + "p.html"},
         {"2024-03-01", "2024-05-02"},
         Counts{4, 2, 2, 0, 1, 2, 1, 1}},
        {"CDXJ, gzip members, detected",
         "index.cdxj.gz",
         Gzip(cdxj("https://www.example.com/", "20240102030405", "text/html", 200)) +
             Gzip(cdxj("https://www.example.com/q.html", "20240203000000", "application/xhtml+xml", 200) +
                  cdxj("https://www.example.com/s.css", "20240203000000", "text/css", 200) +
                  "com,example)/ 20240102030405 {\"url\": broken}\n"),
         "auto",
         ImportFormat::Cdx,
         {s, s + "q.html"},
         {"2024-01-02", "2024-02-03"},
         Counts{2, 2, 0, 0, 0, 0, 1, 1}},
        // A <url> without a loc is passed over and named; the time of a
        // lastmod is not kept.
        {"sitemap in Google's namespace with a byte-order mark and CR LF",
         "sitemap.xml",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
         "<urlset xmlns=\"http://www.google.com/schemas/sitemap/0.84\">\r\n"
         "<url><loc>https://www.example.com/</loc><lastmod>2024-03-01T10:00:00+01:00</lastmod></url>\r\n"
         "<url><loc> https://www.example.com/p.html </loc><lastmod>2024-05-02</lastmod></url>\r\n"
         "<url><loc>https://www.example.com/</loc><lastmod>2023-01-01</lastmod></url>\r\n"
         "<url><loc>https://other.example/x.html</loc></url>\r\n"
         "<url><loc>https://www.example.com/logo.png</loc></url>\r\n"
         "<url><lastmod>2024-01-01</lastmod></url>\r\n"
         "<url><loc>https://www.example.com/q.html</loc><lastmod>yesterday</lastmod></url>\r\n"
         "</urlset>\r\n",
         "sitemap",
         ImportFormat::Sitemap,
         {s, s + "p.html", s + "q.html"},
         {"2024-03-01", "2024-05-02", "2026-12-13"},
         Counts{4, 3, 1, 1, 1, 0, 0, 1}},
        {"gzip sitemap, detected",
         "sitemap.xml.gz",
         Gzip("<?xml version=\"1.0\"?><urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">"
              "<url><loc>https://www.example.com/a.html</loc><lastmod>2025-01-31</lastmod></url>"
              "<url><loc>https://www.example.com/b.html</loc></url></urlset>"),
         "auto",
         ImportFormat::Sitemap,
         {s + "a.html", s + "b.html"},
         {"2025-01-31", "2026-12-13"},
         Counts{2, 2, 0, 0, 0, 0, 0, 0}},
    };
    // In the sitemap case the spaces around a loc are dropped, and the second root entry is a
    // duplicate whose older date does not replace the first. The url without a loc is the bad
    // line, and an unreadable lastmod leaves the page dated today. In the CDXJ case both gzip
    // members must be read to find q.html.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImportFixture fx;
        const auto run = fx.Import(fx.File(c.file, c.bytes), c.format);
        ASSERT_TRUE(run->Finished());
        EXPECT_EQ(run->Format(), c.read);
        // Detected is true exactly for the cases left to detection.
        EXPECT_EQ(run->Detected(), c.format == "auto");
        EXPECT_EQ(fx.URLs(), c.urls);
        EXPECT_EQ(fx.Dates(), c.dates);
        ExpectCounts(*run, c.counts);
        for (const auto& item : fx.project.SiteMap().All()) {
            // The note names the file as given, and every imported page gets Weekly and no title.
            EXPECT_EQ(item->LinkFoundOn(), std::string("Imported from ") + c.file);
            EXPECT_EQ(item->ChangeFreq(), "Weekly");
            EXPECT_TRUE(item->Title().empty());
        }
        // The run leaves its report in the project.
        EXPECT_FALSE(fx.project.LastReport().empty());
    }
}

TEST(ImportCollectorTest, RefusesBeforeAnythingChanges) {
    ImportFixture fx;
    const std::string list = fx.File("urls.txt", std::string(kSite) + "\n" + kSite + "a.html\n");
    const std::string log = fx.File("access.log", LogLine("GET / HTTP/1.1", 200) + "\n");
    struct Case {
        std::string source;
        std::string format;
        std::string prefix;
        std::string title;
        std::string text; // part of the message
    };
    // Each case is matched on the part of the message that sets it apart. The cases are: a blank
    // source, a missing file, a folder, a file read as the wrong format (the message quotes its
    // first line), text that fits no format, non-text bytes, UTF-16 text, an HTML page, and
    // prefixes too short for a log or lacking a scheme for a list.
    for (const Case& c : {
             Case{"  ", "auto", kSite, kImportInputTitle.source, kImportNoSource.source},
             Case{(fx.dir / "missing.txt").string(), "auto", kSite, kImportErrorTitle.source, "could not be read"},
             Case{fx.dir.path().string(), "list", kSite, kImportErrorTitle.source, "folder"},
             Case{list, "log", kSite, kImportErrorTitle.source,
                  "is not a Web Server Access Log (Common or Combined).\r\nLine 1 reads: https://www.example.com/"},
             Case{list, "cdx", kSite, kImportErrorTitle.source, "is not a Web Archive Index"},
             Case{log, "list", kSite, kImportErrorTitle.source, "is not a List of URLs"},
             Case{fx.File("prose.txt", "Dear owner,\nhere are my pages.\n"), "auto", kSite, kImportErrorTitle.source,
                  "is not a list of URLs, a web server access log, a web archive index or a sitemap."},
             Case{fx.File("site.zip", std::string("PK\x03\x04\0\0", 6)), "list", kSite, kImportErrorTitle.source,
                  "is not a text file"},
             Case{fx.File("utf16.txt", std::string("\xFF\xFEh\0t\0", 6)), "auto", kSite, kImportErrorTitle.source,
                  "is UTF-16 text"},
             Case{fx.File("page.html", "<!DOCTYPE html>\n<html><body><p>Hello</p></body></html>\n"), "auto", kSite,
                  kImportErrorTitle.source, "is not a XML Sitemap or Sitemap Index: "},
             Case{list, "sitemap", kSite, kImportErrorTitle.source,
                  "is not a XML Sitemap or Sitemap Index.\r\nLine 1 reads: https://www.example.com/"},
             // A log names paths only: it needs the site.
             Case{log, "auto", "http://", kImportInputTitle.source, kImportShortPrefix.source},
             Case{list, "auto", "www.example.com/", kImportInputTitle.source, kImportShortPrefix.source},
         }) {
        SCOPED_TRACE(c.source + " as " + c.format);
        DorvaneProject project;
        // The project already holds one page and is then marked clean, so any change made by a
        // refused run would show in the count, the report or the dirty flag.
        project.SiteMap().Add(test::MakeItem("https://www.example.com/kept.html"));
        project.SetImportSource(c.source);
        project.SetImportSourceFormat(c.format);
        project.SetImportURLPrefix(c.prefix);
        project.SetDirty(false);
        ImportCollector run(project, fx.fake.Make());
        const auto refusal = run.Start();
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->title, c.title);
        EXPECT_NE(refusal->text.English().find(c.text), std::string::npos) << refusal->text;
        // A refused run reports itself finished at once, even with an empty budget.
        EXPECT_TRUE(run.Step(StepBudget{}));
        EXPECT_EQ(project.SiteMap().Count(), 1);
        EXPECT_TRUE(project.LastReport().empty());
        EXPECT_FALSE(project.Dirty());
    }
}

TEST(ImportCollectorTest, NothingAlreadyInTheProjectIsLost) {
    ImportFixture fx;
    const std::string s = kSite;
    auto kept = test::MakeItem(s + "kept.html", "Kept title", "kept keywords", "kept description");
    kept->SetLastMod("2025-06-01");
    kept->SetPriority(9);
    kept->SetChangeFreq("Daily");
    kept->SetStatus("checked");
    fx.project.SiteMap().Add(kept);
    auto old = test::MakeItem(s + "old.html", "Old");
    old->SetLastMod("2020-01-01");
    fx.project.SiteMap().Add(old);

    // A list gives no dates: the listed pages keep theirs, a new one is dated today.
    fx.project.SetImportUpdateFreq("Monthly");
    // KEPT.html matches kept.html despite the case, so it is the one duplicate, and that page
    // keeps its own date, title and settings.
    auto run = fx.Import(fx.File("urls.txt", s + "KEPT.html\n" + s + "new.html\n"));
    EXPECT_EQ(run->Counters().duplicates, 1);
    EXPECT_EQ(fx.URLs(), (std::vector<std::string>{s + "kept.html", s + "old.html", s + "new.html"}));
    EXPECT_EQ(fx.Dates(), (std::vector<std::string>{"2025-06-01", "2020-01-01", "2026-12-13"}));
    EXPECT_EQ(kept->Title(), "Kept title");
    EXPECT_EQ(kept->Keywords(), "kept keywords");
    EXPECT_EQ(kept->Description(), "kept description");
    EXPECT_EQ(kept->Priority(), 9);
    EXPECT_EQ(kept->ChangeFreq(), "Daily");
    EXPECT_EQ(kept->Status(), "checked");
    // Items is indexed from 1: item 3 is the new page, which takes the update frequency chosen for
    // imports.
    EXPECT_EQ(fx.project.SiteMap().Items(3)->ChangeFreq(), "Monthly");

    // An archive's capture dates: a newer one moves a page's date on, an
    // older one leaves it.
    const std::string index = "com,example)/ 20240202000000 " + s + "kept.html text/html 200 - - - 1 2 f\n" +
                              "com,example)/ 20240202000000 " + s + "old.html text/html 200 - - - 1 2 f\n";
    // Both captures share one time. It is later than old.html's date, so that date moves on, and
    // earlier than kept.html's, so that date stays.
    fx.Import(fx.File("crawl.cdx", index));
    EXPECT_EQ(fx.Dates(), (std::vector<std::string>{"2025-06-01", "2024-02-02", "2026-12-13"}));
    EXPECT_EQ(kept->Title(), "Kept title");
}

TEST(ImportCollectorTest, DynamicURLChoiceKeepsOrDropsQueryStrings) {
    // Three requests for a.php, two of them with different query strings.
    const std::string log = LogLine("GET /a.php?id=1 HTTP/1.1", 200) + "\n" + LogLine("GET /a.php?id=2 HTTP/1.1", 200) +
                            "\n" + LogLine("GET /a.php HTTP/1.1", 200) + "\n";
    for (const bool drop : {false, true}) {
        SCOPED_TRACE(drop);
        ImportFixture fx;
        fx.project.SetImportIgnoreDynamic(drop);
        const auto run = fx.Import(fx.File("access.log", log));
        const std::string s = kSite;
        const std::vector<std::string> want =
            drop ? std::vector<std::string>{s + "a.php"}
                 : std::vector<std::string>{s + "a.php?id=1", s + "a.php?id=2", s + "a.php"};
        EXPECT_EQ(fx.URLs(), want);
        // With query strings dropped, all three become a.php: one new page and two duplicates.
        EXPECT_EQ(run->Counters().duplicates, drop ? 2 : 0);
    }
}

TEST(ImportCollectorTest, AdmissionRulesAndTheReportSayWhatWasLeftOut) {
    ImportFixture fx;
    fx.project.SetIgnoreURLs("*/private/*");
    fx.project.SetImportMaxURLLength("50");
    const std::string s = kSite;
    // The root, the two private pages, the zip, the long URL and plain come first, then the
    // fourteen numbered pages, so the twelve broken lines are the 21st to 32nd lines of the list.
    std::string list = s + "\n" + s + "private/a.html\n" + s + "private/a.html\n" + s + "file.zip\n" + s +
                       std::string(40, 'x') + ".html\n" + s + "plain\n";
    for (int i = 0; i < 14; ++i) list += s + "page" + std::to_string(i) + ".html\n";
    for (int i = 0; i < 12; ++i) list += "broken line " + std::to_string(i) + "\n";
    const auto run = fx.Import(fx.File("urls.txt", list), "list");
    // The 16 pages are the root, plain and the fourteen numbered pages. Both private lines count
    // as ignored, so the ignore rule comes before the duplicate check. The long line is 24 + 40 +
    // 5 = 69 characters, over the 50 allowed. A URL without an extension is kept.
    ASSERT_EQ(fx.project.SiteMap().Count(), 16);
    EXPECT_EQ(fx.URLs()[1], s + "plain");
    EXPECT_EQ(run->Counters().ignored, 2);
    EXPECT_EQ(run->Counters().invalidExtensions, 1);
    EXPECT_EQ(run->ImportCounts().tooLong, 1);
    EXPECT_EQ(run->ImportCounts().badLines, 12);
    // Only the first kImportBadLinesShown bad lines are kept. The report names the 21st to 30th
    // lines and sums up the last two as "2 more".
    ASSERT_EQ(run->BadLines().size(), kImportBadLinesShown);
    EXPECT_EQ(run->BadLines()[0].number, 21);

    const std::string report = run->GetReport().PlainText();
    for (const char* line : {
             "Starting Import From: ",
             " (List of URLs (One a Line))\r\n",
             "16 total pages were spidered!\r\n",
             "16 new and unique URLs mapped!\r\n",
             "0 duplicate items were found!\r\n",
             "2 items were ignored based on advanced options settings!\r\n",
             "1 items were ignored due to invalid extensions!\r\n",
             "1 items were longer than the maximum URL length!\r\n",
             "0 URLs lay outside the site's URL prefix!\r\n",
             "12 lines could not be read!\r\n",
             "Lines That Could Not Be Read:\r\n",
             "Line 21: more than one URL, or characters a URL cannot hold: broken line 0\r\n",
             "Line 30: more than one URL, or characters a URL cannot hold: broken line 9\r\n... and 2 more.\r\n",
             "Importing a list of URLs does not validate page titles and meta tags.\r\n",
         })
        EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
    // An import reads no pages: no missing-tag lines.
    EXPECT_EQ(report.find("meta keywords tag"), std::string::npos);
}

TEST(ImportCollectorTest, AFileDamagedHalfwayKeepsWhatWasReadAndSaysWhere) {
    ImportFixture fx;
    std::string list;
    for (int i = 0; i < 3000; ++i) list += std::string(kSite) + "page" + std::to_string(i) + ".html\n";
    std::string gz = Gzip(list);
    // Cutting the compressed data to two thirds leaves a readable start. The pages before the
    // break stay, and the report says after which line reading stopped.
    gz.resize(gz.size() * 2 / 3);
    const auto run = fx.Import(fx.File("urls.txt.gz", gz), "list");
    EXPECT_GT(fx.project.SiteMap().Count(), 100);
    EXPECT_LT(fx.project.SiteMap().Count(), 3000);
    EXPECT_EQ(run->ReadError(), "the compressed data ends early (the file is cut short)");
    EXPECT_NE(run->GetReport().PlainText().find("The file could not be read to its end (after line "),
              std::string::npos);
}

TEST(ImportCollectorTest, StopKeepsThePagesReadSoFar) {
    ImportFixture fx;
    std::string list;
    for (int i = 0; i < 1000; ++i) list += std::string(kSite) + "page" + std::to_string(i) + ".html\n";
    fx.project.SetImportSource(fx.File("urls.txt", list));
    ImportCollector run(fx.project, fx.fake.Make());
    ASSERT_FALSE(run.Start());
    // The first step does not finish the run; after the stop request, further steps end it. The
    // pages mapped by then, 128 here, stay in the project.
    EXPECT_FALSE(run.Step(StepBudget::Items(2)));
    run.RequestStop();
    while (!run.Step(StepBudget::Items(2))) {}
    EXPECT_EQ(fx.project.SiteMap().Count(), 128);
    EXPECT_NE(run.GetReport().PlainText().find("Collection Stopped by User!"), std::string::npos);
}

// A sitemap index fetched from a server: the sitemaps it lists are fetched
// in turn (gzip or not) and their pages keep their own dates, change
// frequencies and priorities; the sitemaps that cannot be read are named,
// and a listed path never reads a local file.
TEST(ImportCollectorTest, ASitemapIndexByURLBringsThePagesOfItsSitemaps) {
    TempDir root;
    test::NginxServer::Options o;
    o.root = root.path();
    test::NginxServer web(o);
    const std::string s = web.URL("/");
    // The gzip index lists two sitemaps that exist, one the server lacks, and a local path.
    const std::string ns = "xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\"";
    WriteFile(root / "index.xml.gz",
              Gzip("<sitemapindex " + ns + "><sitemap><loc>" + s + "pages.xml</loc></sitemap><sitemap><loc>" + s +
                   "more.xml.gz</loc></sitemap><sitemap><loc>" + s +
                   "missing.xml</loc></sitemap><sitemap><loc>/etc/passwd</loc></sitemap></sitemapindex>"));
    WriteFile(root / "pages.xml", "<urlset " + ns + "><url><loc>" + s +
                                      "</loc><lastmod>2024-06-01</lastmod><changefreq>daily</changefreq>" +
                                      "<priority>0.8</priority></url><url><loc>" + s +
                                      "a.html</loc><priority>high</priority></url></urlset>");
    WriteFile(root / "more.xml.gz", Gzip("<urlset " + ns + "><url><loc>" + s +
                                         "b.html</loc><lastmod>2024-07-02T08:00Z</lastmod></url><url><loc>" + s +
                                         "a.html</loc><lastmod>2024-08-03</lastmod></url></urlset>"));

    ImportFixture fx;
    // The prefix fixes only the scheme, which the server's http URLs share.
    const auto run = fx.Import(s + "index.xml.gz", "sitemap", "http://");
    EXPECT_EQ(run->Format(), ImportFormat::Sitemap);
    EXPECT_EQ(fx.URLs(), (std::vector<std::string>{s, s + "a.html", s + "b.html"}));
    // a.html appears in both sitemaps, and the later lastmod from the second replaces the first.
    // The time part is dropped from b.html's date.
    EXPECT_EQ(fx.Dates(), (std::vector<std::string>{"2024-06-01", "2024-08-03", "2024-07-02"}));
    const auto& items = fx.project.SiteMap().All();
    EXPECT_EQ(items[0]->ChangeFreq(), "Daily");
    // A priority of 0.8 is kept as 8, while "high" cannot be read and leaves the default. A page
    // with no changefreq gets Weekly.
    EXPECT_EQ(items[0]->Priority(), 8);
    EXPECT_EQ(items[1]->ChangeFreq(), "Weekly");
    EXPECT_EQ(items[1]->Priority(), cvSiteMapItem().Priority());
    // The note names the index URL, not the sitemap the page came from.
    EXPECT_EQ(items[0]->LinkFoundOn(), "Imported from " + s + "index.xml.gz");
    EXPECT_EQ(run->Counters().duplicates, 1);
    // The two bad lines are the missing sitemap and the local path, which is named but never read.
    EXPECT_EQ(run->ImportCounts().badLines, 2);

    const std::string report = run->GetReport().PlainText();
    for (const std::string& line : {
             std::string("2 sitemap files could not be read whole!\r\n"),
             std::string("Sitemaps That Could Not Be Read:\r\n"),
             std::string("/etc/passwd: not an http or https address; not read\r\n"),
             s + "missing.xml: HTTP 404",
         })
        EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
}

// nginx writes its own access log in the combined format while pages are
// fetched from it; that log is then imported.
TEST(ImportCollectorTest, ImportsTheAccessLogARealServerWrote) {
    TempDir logs;
    const std::string logPath = (logs / "combined.log").string();
    test::NginxServer::Options o;
    o.root = test::DataDir() / "collect" / "site";
    // nginx is told to write its access log, in the combined format, to a file in the temporary
    // folder.
    o.serverConfig = "access_log " + logPath + " combined;";
    test::NginxServer web(o);
    HttpClient http;
    for (const char* path : {"/", "/a.html", "/missing.html", "/sub/", "/a.html", "/file.zip"}) {
        http.SetURL(web.URL(path));
        // The 404 for missing.html throws HttpError; catching it lets every request still be made.
        try {
            http.Fetch();
        } catch (const HttpError&) {}
    }
    const auto lines = [&] {
        const std::string text = test::ReadFile(logPath);
        return std::count(text.begin(), text.end(), '\n');
    };
    // nginx may write the log after the responses arrive, so the file is polled every 20 ms, for
    // up to about ten seconds, until it has six lines.
    for (int i = 0; i < 500 && lines() < 6; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(lines(), 6);

    ImportFixture fx;
    const auto run = fx.Import(logPath, "auto", web.URL("/"));
    EXPECT_EQ(run->Format(), ImportFormat::AccessLog);
    // Six requests give three pages: the second a.html is the duplicate, missing.html is not
    // successful, and file.zip has an invalid extension. Every log line parses.
    EXPECT_EQ(fx.URLs(), (std::vector<std::string>{web.URL("/"), web.URL("/a.html"), web.URL("/sub/")}));
    EXPECT_EQ(run->Counters().duplicates, 1);
    EXPECT_EQ(run->ImportCounts().notSuccessful, 1);
    EXPECT_EQ(run->Counters().invalidExtensions, 1);
    EXPECT_EQ(run->ImportCounts().badLines, 0);
}

} // namespace
} // namespace varnolt
