/*
 * Runs the built program's generate subcommand in a temporary directory against projects written
 * through SaveToXML, then checks its exit code, stdout, stderr and the files it leaves. Each test
 * saves a project with SaveProject, sometimes one already seeded with settings, and passes
 * shell-quoted arguments through Generate. It then reads the output back, validates XML with
 * xmllint against schemas under DataDir()/generate, or reloads the project with LoadFromXML to see
 * which choices were stored. Stdout is expected to name each written file on its own line, and
 * every message goes to stderr.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CliRun.h"
#include "FileSizeLimit.h"
#include "TestPaths.h"
#include "model/DorvaneProject.h"
#include "project/ProjectFile.h"

namespace varnolt {
namespace {

namespace fs = std::filesystem;
using test::CliPath;
using test::CliRun;
using test::DataDir;
using test::ReadFile;
using test::RunCli;
using test::ShellQuote;
using test::TempDir;
using test::WriteFile;

// Alias for ShellQuote, applied to every path and value that passes through the shell command line
// built by Generate.
std::string Quote(const std::string& s) { return ShellQuote(s); }

// Only prefixes the subcommand, so any path in args must already be quoted by the caller.
CliRun Generate(const std::string& args, const TempDir& dir) { return RunCli("generate " + args, dir); }

// A saved project of n items; returns its path.
std::string SaveProject(const TempDir& dir, int n, DorvaneProject* project = nullptr) {
    DorvaneProject local;
    // Items go into the caller's project when one is given, so settings set on it beforehand (a
    // namespace, a template path) are saved with them; otherwise an empty local project is used.
    DorvaneProject& p = project ? *project : local;
    for (int i = 1; i <= n; ++i) {
        auto item = cvSiteMapItem::New();
        item->SetURL("http://www.example.com/p" + std::to_string(i) + ".html");
        item->SetTitle("Page " + std::to_string(i));
        item->SetLastMod("2024-01-15");
        item->SetChangeFreq("Weekly");
        // Priority cycles with i % 11: item 1 gets 1, item 10 gets 10, item 11 gets 0 and item 12
        // gets 1 again; the HTML ordering test relies on these values.
        item->SetPriority(static_cast<std::uint8_t>(i % 11));
        p.SiteMap().Add(item);
    }
    // The path is fixed, so a second call in the same directory overwrites the first project.
    const std::string path = (dir / "site.vlt").string();
    // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function
    // returning a value; a failed save is reported and the path is still returned.
    EXPECT_TRUE(SaveToXML(p, path));
    return path;
}

bool Validates(const std::string& file, const std::string& xsd) {
    // The schema comes from the test data directory and all xmllint output is discarded; only the
    // exit status decides.
    const std::string cmd = "xmllint --noout --schema " + Quote((DataDir() / "generate" / xsd).string()) + " " +
                            Quote(file) + " >/dev/null 2>&1";
    // A zero status from std::system means the shell and xmllint both ended with 0; a missing
    // xmllint makes every validation fail.
    return std::system(cmd.c_str()) == 0;
}

TEST(CliGenerate, XmlSingleFileValidatesAndSettingsAreSavedOnlyWhenAsked) {
    TempDir dir;
    const std::string project = SaveProject(dir, 5);
    const std::string before = ReadFile(project);
    const std::string out = (dir / "Sitemap.xml").string();

    // All three include flags are given, so item 1's lastmod, changefreq and priority all appear
    // in its <url>.
    CliRun run = Generate("xml --project " + Quote(project) + " --out " + Quote(out) +
                              " --include-modified --include-changefreq --include-priority",
                          dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, out + "\n");
    EXPECT_TRUE(Validates(out, "sitemap.xsd"));
    const std::string xml = ReadFile(out);
    // Item 1 has priority 1, written as 0.1, and its "Weekly" change frequency is written
    // lower-cased.
    EXPECT_NE(xml.find("<lastmod>2024-01-15</lastmod><changefreq>weekly</changefreq>"
                       "<priority>0.1</priority>"),
              std::string::npos);
    // Without --save the project file must stay byte for byte as it was.
    EXPECT_EQ(ReadFile(project), before) << "saved without --save";

    // --namespace 0.84 is given in short form, yet it is saved as the full schema URL;
    // --include-changefreq is absent here, so the saved flag is false.
    run = Generate("xml --project " + Quote(project) + " --out " + Quote(out) +
                       " --include-modified --namespace 0.84 --save",
                   dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Validates(out, "sitemap-0.84.xsd"));
    DorvaneProject saved;
    ASSERT_TRUE(LoadFromXML(saved, project));
    EXPECT_EQ(saved.XMLSiteMapName(), out);
    EXPECT_TRUE(saved.XMLIncludeModified());
    EXPECT_FALSE(saved.XMLIncludeChangeFreq());
    EXPECT_EQ(saved.XMLNamespace(), "http://www.google.com/schemas/sitemap/0.84");
    // Writing the settings back must keep all five items.
    EXPECT_EQ(saved.SiteMap().Count(), 5);

    // Later runs take the saved name and flags; --no-... turns one off.
    fs::remove(out);
    // No --out: the file name comes from the saved XMLSiteMapName, and the saved 0.84 namespace is
    // still applied.
    run = Generate("xml --project " + Quote(project) + " --no-include-modified", dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, out + "\n");
    EXPECT_EQ(ReadFile(out).find("<lastmod>"), std::string::npos);
    EXPECT_NE(ReadFile(out).find("sitemap/0.84"), std::string::npos);
}

TEST(CliGenerate, XmlSplitNeedsTheFolderAddressAndListsIndexThenParts) {
    TempDir dir;
    // 40,001 items exceed what one file takes by default, so the output splits into an index and
    // two parts.
    const std::string project = SaveProject(dir, 40001);
    const std::string out = (dir / "Sitemap.xml").string();

    // Splitting without --folder-address is refused before anything is written.
    CliRun run = Generate("xml --project " + Quote(project) + " --out " + Quote(out), dir);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("--folder-address"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(out));

    run = Generate("xml --project " + Quote(project) + " --out " + Quote(out) +
                       " --gzip --folder-address http://www.example.com/maps/",
                   dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The index comes first under the --out name with .gz added, then the parts, numbered -1 and
    // -2 beside it.
    const std::vector<std::string> expected = {out + ".gz", (dir / "Sitemap-1.xml.gz").string(),
                                               (dir / "Sitemap-2.xml.gz").string()};
    EXPECT_EQ(run.Lines(), expected);
    EXPECT_TRUE(Validates(expected[0], "siteindex.xsd"));
    EXPECT_TRUE(Validates(expected[2], "sitemap.xsd"));

    // 50,000 a file keeps all of them in one.
    run = Generate("xml --project " + Quote(project) + " --out " + Quote(out) + " --limit 50000", dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, out + "\n");
}

TEST(CliGenerate, BadInputIsRefusedWithTheWindowsTexts) {
    TempDir dir;
    const std::string project = SaveProject(dir, 3);
    struct Case {
        std::string args;
        int exitCode;
        std::string message;
    };
    // Exit code 2 marks refused arguments and 1 a failure while running; an empty message matches
    // any stderr, because find("") returns 0.
    const Case cases[] = {
        {"xml --project " + Quote(project), 2, "Please choose an output file name to continue!"},
        {"txt --project " + Quote(project) + " --out '  '", 2, "Please choose an output file name to continue!"},
        {"html --project " + Quote(project) + " --out " + Quote((dir / "s.html").string()) + " --template ' '", 2,
         "Please choose an input template to continue!"},
        {"html --project " + Quote(project) + " --out " + Quote((dir / "s.html").string()) + " --template " +
             Quote((dir / "none.html").string()),
         1, "The Sitemap repeat section could not be found"},
        {"html --project " + Quote(project) + " --out " + Quote((dir / "s.html").string()) + " --color1 NoSuchColour",
         2, "NoSuchColour"},
        {"xml --project " + Quote((dir / "missing.vlt").string()) + " --out x.xml", 1, ""},
        {"xml --project " + Quote(project) + " --out " + Quote((dir / "no/dir/s.xml").string()), 1,
         "There was an error generating your Sitemap: "},
        {"xml --project " + Quote(project) + " --limit 1000 --out x.xml", 2, ""},
    };
    for (const auto& c : cases) {
        const CliRun run = Generate(c.args, dir);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << "\n" << run.err;
        // No refused run may name an output file on stdout.
        EXPECT_EQ(run.out, "") << c.args;
    }
}

// An error found before writing (a project setting the writer refuses)
// says why after the message's own words, with nothing left unfilled.
TEST(CliGenerate, AnErrorBeforeWritingSaysWhyInOneLine) {
    TempDir dir;
    DorvaneProject setUp;
    // Set before SaveProject adds the items, so the saved project carries a namespace the writer
    // refuses.
    setUp.SetXMLNamespace("0.7");
    const std::string project = SaveProject(dir, 3, &setUp);
    const CliRun run = Generate("xml --project " + Quote(project) + " --out " + Quote((dir / "s.xml").string()), dir);
    EXPECT_NE(run.exitCode, 0);
    // The whole of stderr is compared: one line, ending in a single newline, with the reason after
    // the colon.
    EXPECT_EQ(run.err, "There was an error generating your Sitemap: Unknown sitemap namespace \"0.7\": use 0.9 or "
                       "0.84.\n");
    EXPECT_FALSE(fs::exists(dir / "s.xml"));
}

TEST(CliGenerate, TextSitemapBytes) {
    TempDir dir;
    const std::string project = SaveProject(dir, 3);
    const std::string out = (dir / "urls.txt").string();
    const CliRun run = Generate("txt --project " + Quote(project) + " --out " + Quote(out), dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, out + "\n");
    // Only the URLs, each ended by CRLF, the last one included.
    EXPECT_EQ(ReadFile(out), "http://www.example.com/p1.html\r\nhttp://www.example.com/p2.html\r\n"
                             "http://www.example.com/p3.html\r\n");
}

TEST(CliGenerate, HtmlPagesWithOrderColoursAndSavedChoices) {
    TempDir dir;
    DorvaneProject p;
    p.SetHTMLInputTemplate((dir / "t.html").string());
    // COLOR1 sits outside the repeat markers and is filled once; the part between REPEATBEGIN and
    // REPEATEND is written once for each item.
    WriteFile(dir / "t.html", "<body bgcolor=\"%COLOR1%\"><!--REPEATBEGIN-->"
                              "[%PAGETITLE%|%ALTERNATECOLORS%]<!--REPEATEND--></body>\r\n");
    const std::string project = SaveProject(dir, 12, &p);
    const std::string out = (dir / "Map.htm").string();
    // Twelve items at 10 a page make Map.htm and Map-2.htm; khaki is written as #F0E68C, and
    // color6 given without '#' comes out as #0a0b0c.
    const CliRun run = Generate("html --project " + Quote(project) + " --out " + Quote(out) +
                                    " --per-page 10 --extension htm --order 'By Priority'"
                                    " --color1 khaki --color5 '#010203' --color6 0a0b0c --save",
                                dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> expected = {out, (dir / "Map-2.htm").string()};
    EXPECT_EQ(run.Lines(), expected);
    // Priorities are i % 11: page 10 (10), 9, 8 ... 2, then 1 and 12 (both 1, in
    // site map order), and 11 (0) last.
    const std::string first = ReadFile(out);
    // A position of 0 means the first page starts with this text; each row opens a new CRLF line,
    // and the row colours alternate between color5 and color6.
    EXPECT_EQ(first.find("<body bgcolor=\"#F0E68C\">\r\n[Page 10|#010203]\r\n[Page 9|#0a0b0c]"
                         "\r\n[Page 8|#010203]"),
              0u)
        << first;
    // The second page holds the last two rows, priority 1 item 12 and priority 0 item 11, and its
    // colours start again from color5.
    EXPECT_EQ(ReadFile(expected[1]), "<body bgcolor=\"#F0E68C\">\r\n[Page 12|#010203]\r\n[Page 11|#0a0b0c]</body>\r\n"
                                     "\r\n");
    DorvaneProject saved;
    ASSERT_TRUE(LoadFromXML(saved, project));
    EXPECT_EQ(saved.HTMLSiteMapName(), out);
    // The per-page count is stored as the string "10".
    EXPECT_EQ(saved.HTMLPerPage(), "10");
    EXPECT_EQ(saved.HTMLOutputOrder(), "By Priority");
    EXPECT_EQ(saved.HTMLDefaultExtension(), "htm");
    EXPECT_EQ(saved.HTMLColor1(), "#FFFFFF") << "colours are never written back";
}

TEST(CliGenerate, HtmlDefaultTemplateIsTheShippedSample) {
    TempDir dir;
    DorvaneProject p;
    // The template is looked up beside the program binary, under StaticTemplates.
    p.SetHTMLInputTemplate(CliPath().parent_path().string() + "/StaticTemplates/SampleTemplate.html");
    const std::string project = SaveProject(dir, 30, &p);
    const std::string out = (dir / "Sitemap.html").string();
    const CliRun run = Generate("html --project " + Quote(project) + " --out " + Quote(out), dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.Lines().size(), 2u); // 30 rows at 25 a page
    EXPECT_NE(ReadFile(out).find("Site Map of www.example.com"), std::string::npos);
}

TEST(CliGenerate, ItemsWithoutAnHttpUrlAreLeftOutAndCounted) {
    TempDir dir;
    DorvaneProject p;
    p.SetHTMLInputTemplate((dir / "t.html").string());
    WriteFile(dir / "t.html", "<!--REPEATBEGIN--><a href=\"%INDEXEDURL%\">x</a><!--REPEATEND-->");
    // The four items without http URLs come first; SaveProject then appends p1 and p2, six items
    // in all.
    for (const char* url : {"", "javascript:alert(1)", "file:///etc/passwd", "mailto:a@b.c"}) {
        auto item = cvSiteMapItem::New();
        item->SetURL(url);
        p.SiteMap().Add(item);
    }
    const std::string project = SaveProject(dir, 2, &p);
    const std::string leftOut = "Left out 4 items whose URL is empty or not an http or https address.";
    // The same project serves each output kind, and each run writes its own Sitemap.<kind>.
    for (const std::string kind : {"xml", "txt", "html"}) {
        const std::string out = (dir / ("Sitemap." + kind)).string();
        const CliRun run = Generate(kind + " --project " + Quote(project) + " --out " + Quote(out), dir);
        ASSERT_EQ(run.exitCode, 0) << kind << "\n" << run.err;
        EXPECT_EQ(run.out, out + "\n");
        EXPECT_NE(run.err.find(leftOut), std::string::npos) << kind << "\n" << run.err;
        const std::string text = ReadFile(out);
        EXPECT_NE(text.find("http://www.example.com/p2.html"), std::string::npos) << text;
        // No excluded scheme may appear, nor an empty <loc> or href left by an empty URL.
        for (const char* bad : {"javascript:", "file:", "mailto:", "<loc></loc>", "href=\"\""})
            EXPECT_EQ(text.find(bad), std::string::npos) << kind << ": " << bad;
    }
    EXPECT_TRUE(Validates((dir / "Sitemap.xml").string(), "sitemap.xsd"));
    // Only the two http items reach the text file.
    EXPECT_EQ(ReadFile(dir / "Sitemap.txt"), "http://www.example.com/p1.html\r\nhttp://www.example.com/p2.html\r\n");
}

TEST(CliGenerate, AFailedGenerationKeepsThePreviousFilesAndSaysWhy) {
    TempDir dir;
    // 5,000 lines of about 32 to 36 bytes each make roughly 170 KB, well over the 50 KB limit
    // below.
    const std::string project = SaveProject(dir, 5000);
    const std::string out = (dir / "Sitemap.txt").string();
    // The earlier contents the failed run must leave untouched.
    WriteFile(out, "the previous sitemap\r\n");
    CliRun run;
    {
        // Inherited by the program: writes stop at 50 KB, as on a full disk.
        test::FileSizeLimit limit(50 * 1024);
        // The limit object goes out of scope at the closing brace, so the reads after it are not
        // limited.
        run = Generate("txt --project " + Quote(project) + " --out " + Quote(out), dir);
    }
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("There was an error generating your Sitemap: "), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadFile(out), "the previous sitemap\r\n");
    // A failed run must leave no file whose name contains ".tmp-".
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

} // namespace
} // namespace varnolt
