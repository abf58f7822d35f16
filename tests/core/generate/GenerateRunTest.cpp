/*
 * Tests the stepwise GenerateRun for XML, text and HTML sitemaps. Start either refuses with a
 * message or returns nullopt. Step is then called with an item budget until it returns true, after
 * which Failure, Stopped, Files and Progress describe the outcome. The tests show that a run
 * writes to temporary files and replaces the previous output only at its end, so a failed or
 * stopped run leaves the old files byte for byte. They also check Start's refusals and that error
 * reasons are marked texts that a Wording can render.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "FileSizeLimit.h"
#include "GenerateFixtures.h"
#include "TestPaths.h"
#include "generate/GenerateTexts.h"
#include "generate/HtmlSitemapWriter.h"
#include "generate/SitemapOrder.h"
#include "generate/TextSitemapWriter.h"
#include "generate/XmlSitemapWriter.h"

namespace varnolt {
namespace {

namespace fs = std::filesystem;
using test::FileSizeLimit;
using test::FillSiteMap;
using test::MakeItem;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Every file of a folder with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    // The snapshot keys by file name and holds the bytes, so any changed file or leftover
    // temporary file makes two snapshots differ.
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir)) files[e.path().filename().string()] = ReadFile(e.path());
    return files;
}

// 100 * 1024 = 102400 bytes. Each kind's "new" site map is sized so its last file passes this.
constexpr std::size_t kLimit = 100 * 1024;

// The kinds of sitemap: each makes a run writing `map` into `dir`. The
// "old" site map gives a small sitemap; the "new" one a sitemap whose last
// file outgrows kLimit, so that earlier files of the set are complete when
// the write fails.
struct Kind {
    const char* name;
    // Builds a run that has not been started yet.
    std::function<std::unique_ptr<GenerateRun>(const cvSiteMap&, const fs::path&)> make;
    std::function<void(cvSiteMap&)> fillOld;
    std::function<void(cvSiteMap&)> fillNew;
};

std::vector<Kind> Kinds() {
    const auto longUrls = [](cvSiteMap& map, int from, int count, std::size_t length) {
        for (int i = from; i < from + count; ++i) {
            std::string url = "http://www.example.com/" + std::to_string(i) + "/";
            url.resize(length, 'x');
            map.Add(MakeItem(url));
        }
    };
    return {
        {"XML single file",
         [](const cvSiteMap& map, const fs::path& dir) {
             XmlSitemapOptions o;
             o.masterPath = (dir / "Sitemap.xml").string();
             o.includeModified = true;
             return std::make_unique<XmlSitemapRun>(map, o);
         },
         [](cvSiteMap& map) { FillSiteMap(map, 3); }, [](cvSiteMap& map) { FillSiteMap(map, 3000); }},
        {"XML index and parts",
         [](const cvSiteMap& map, const fs::path& dir) {
             XmlSitemapOptions o;
             o.masterPath = (dir / "Sitemap.xml").string();
             // With 1000 URLs per file, the old 2500 items need three part files under an index.
             // The new 4000 items need four, and the fourth holds the 1000 padded URLs.
             o.urlsPerFile = 1000;
             // Splitting into parts needs this address for the index; without it Start refuses.
             o.folderAddress = "http://www.example.com/";
             o.today = "2024-02-01";
             return std::make_unique<XmlSitemapRun>(map, o);
         },
         [](cvSiteMap& map) { FillSiteMap(map, 2500); },
         [&](cvSiteMap& map) {
             FillSiteMap(map, 3000);
             longUrls(map, 3001, 1000, 200);
         }},
        {"text",
         [](const cvSiteMap& map, const fs::path& dir) {
             return std::make_unique<TextSitemapRun>(map, (dir / "Sitemap.txt").string());
         },
         [](cvSiteMap& map) { FillSiteMap(map, 3); },
         [&](cvSiteMap& map) {
             // Five hundred URLs of 300 characters add about 150,000 bytes to the single text
             // file, well past kLimit.
             FillSiteMap(map, 500);
             longUrls(map, 501, 500, 300);
         }},
        {"HTML pages",
         [](const cvSiteMap& map, const fs::path& dir) {
             HtmlSitemapOptions o;
             o.masterPath = (dir / "Sitemap.html").string();
             o.templatePath = (dir / "template.txt").string();
             // The rows repeat inside the markers, and the page links come after them.
             WriteFile(o.templatePath, "<!--REPEATBEGIN-->%INDEXEDURL% %METADESCRIPTION%"
                                       "<!--REPEATEND-->%PAGENAVLINKS%");
             // Ten rows per page: the old 35 items make four pages and the new 60 make six. Items
             // 51 to 60 get 20000-character descriptions, about 200,000 bytes on the last page.
             o.perPage = 10;
             // Every item in site-map order becomes a row.
             o.rows = AllPositions(map);
             return std::make_unique<HtmlSitemapRun>(map, o);
         },
         [](cvSiteMap& map) { FillSiteMap(map, 35); },
         [](cvSiteMap& map) {
             FillSiteMap(map, 60);
             for (int i = 51; i <= 60; ++i) map.Items(i)->SetDescription(std::string(20000, 'd'));
         }},
    };
}

TEST(GenerateRun, FailedOrStoppedRegenerationKeepsThePreviousSitemapByteForByte) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        TempDir dir;
        cvSiteMap oldMap, newMap;
        kind.fillOld(oldMap);
        kind.fillNew(newMap);
        // A complete earlier sitemap must exist first, so the failing runs below have something to
        // keep.
        ASSERT_NO_THROW(RunToEnd(*kind.make(oldMap, dir.path())));
        const auto before = Snapshot(dir.path());
        ASSERT_FALSE(before.empty());

        // The disk fills up while the last file of the set is written.
        auto run = kind.make(newMap, dir.path());
        ASSERT_EQ(run->Start(), std::nullopt);
        {
            // The limit lasts only for this block, so the snapshot afterwards reads the files
            // freely. Writes past kLimit fail with EFBIG, whose system text the message carries.
            FileSizeLimit limit(kLimit);
            // Step returns true once the run is over, whether it finished or failed.
            while (!run->Step(StepBudget::Items(500))) {}
        }
        ASSERT_TRUE(run->Failure());
        EXPECT_EQ(run->Failure()->title, kGenerateErrorTitle.source);
        EXPECT_EQ(run->Failure()->text.id, kGenerateErrorText) << run->Failure()->text;
        EXPECT_NE(run->Failure()->text.English().find(std::strerror(EFBIG)), std::string::npos) << run->Failure()->text;
        // A failed run reports no output files.
        EXPECT_TRUE(run->Files().paths.empty());
        EXPECT_EQ(Snapshot(dir.path()), before) << "old files changed or temporary files left";

        // Stopped after some items are written: abandoned the same way.
        run = kind.make(newMap, dir.path());
        ASSERT_EQ(run->Start(), std::nullopt);
        // Fifty items do not finish the run, but they already create new files beside the old
        // ones.
        EXPECT_FALSE(run->Step(StepBudget::Items(50)));
        EXPECT_GT(Snapshot(dir.path()).size(), before.size()) << "nothing written yet";
        run->RequestStop();
        // After RequestStop, the next step ends the run as stopped rather than failed, and removes
        // what it had written.
        EXPECT_TRUE(run->Step(StepBudget::Items(1)));
        EXPECT_TRUE(run->Stopped());
        EXPECT_FALSE(run->Failure());
        EXPECT_TRUE(run->Files().paths.empty());
        EXPECT_EQ(Snapshot(dir.path()), before);
    }
}

TEST(GenerateRun, SmallStepsWriteWhatOneGoWritesAndReplaceOnlyAtTheEnd) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        TempDir oneGo, stepped;
        cvSiteMap oldMap, newMap;
        kind.fillOld(oldMap);
        kind.fillNew(newMap);
        // The same new map written in one go to another folder is the reference output.
        const GeneratedFiles expected = RunToEnd(*kind.make(newMap, oneGo.path()));
        RunToEnd(*kind.make(oldMap, stepped.path()));
        const auto old = Snapshot(stepped.path());
        // Stale temporary files of this output (a killed run) and of another.
        const std::string master = fs::path(expected.paths.front()).filename().string();
        // A temporary name has the form "." + master name + ".tmp-" + suffix. The run must remove
        // a stale one of its own master but not one of another output.
        WriteFile(stepped / ("." + master + ".tmp-Zz9Yy8"), "stale");
        WriteFile(stepped / ".Other.xml.tmp-Zz9Yy8", "not ours");

        auto run = kind.make(newMap, stepped.path());
        ASSERT_EQ(run->Start(), std::nullopt);
        int steps = 0;
        // Seven items per step forces many steps. After each step the old files must still be
        // unchanged.
        while (!run->Step(StepBudget::Items(7))) {
            ++steps;
            // Until the last step the previous files are all still in place.
            for (const auto& [name, bytes] : old)
                ASSERT_EQ(ReadFile(stepped / name), bytes) << name << " at step " << steps;
        }
        EXPECT_GT(steps, 5);
        EXPECT_FALSE(run->Failure());
        ASSERT_EQ(run->Files().paths.size(), expected.paths.size());
        for (std::size_t i = 0; i < expected.paths.size(); ++i) {
            // The stepped run must give the same file names and the same bytes as the one-go run.
            EXPECT_EQ(fs::path(run->Files().paths[i]).filename(), fs::path(expected.paths[i]).filename());
            EXPECT_EQ(ReadFile(run->Files().paths[i]), ReadFile(expected.paths[i])) << run->Files().paths[i];
        }
        const ProgressSnapshot progress = run->Progress();
        EXPECT_TRUE(progress.finished);
        EXPECT_EQ(progress.queued, 0);
        EXPECT_FALSE(fs::exists(stepped / ("." + master + ".tmp-Zz9Yy8")));
        EXPECT_EQ(ReadFile(stepped / ".Other.xml.tmp-Zz9Yy8"), "not ours");
        int temporaries = 0;
        for (const auto& e : fs::directory_iterator(stepped.path()))
            temporaries += e.path().filename().string().find(".tmp-") != std::string::npos;
        // Only ".Other.xml.tmp-Zz9Yy8" may still carry ".tmp-".
        EXPECT_EQ(temporaries, 1) << "only the other output's";
    }
}

TEST(GenerateRun, StartRefusesWithTheWindowsMessagesAndWritesNothing) {
    TempDir dir;
    cvSiteMap map;
    FillSiteMap(map, 3);
    HtmlSitemapOptions html;
    html.masterPath = (dir / "Sitemap.html").string();
    html.templatePath = (dir / "no-repeat.html").string();
    WriteFile(html.templatePath, "<html>no section</html>");
    HtmlSitemapOptions noTemplate = html;
    // A path of only spaces counts as blank.
    noTemplate.templatePath = "  ";
    XmlSitemapOptions xml;
    xml.masterPath = " ";
    XmlSitemapOptions split;
    split.masterPath = (dir / "Sitemap.xml").string();
    // One URL per file with three items needs three parts and an index, but no folder address is
    // set.
    split.urlsPerFile = 1;

    struct Case {
        const char* name;
        std::unique_ptr<GenerateRun> run;
        const char* title;
        std::string text;
    };
    Case cases[] = {
        {"blank name", std::make_unique<XmlSitemapRun>(map, xml), kInputRequiredTitle.source, kNoOutputNameText.source},
        {"blank text name", std::make_unique<TextSitemapRun>(map, ""), kInputRequiredTitle.source,
         kNoOutputNameText.source},
        {"blank template", std::make_unique<HtmlSitemapRun>(map, noTemplate), kInputRequiredTitle.source,
         kNoTemplateText.source},
        {"no repeat section", std::make_unique<HtmlSitemapRun>(map, html), kInvalidTemplateTitle.source,
         kInvalidTemplateText.source},
        {"split without folder address", std::make_unique<XmlSitemapRun>(map, split), kGenerateErrorTitle.source,
         "There was an error generating your Sitemap: The sitemap needs 3 files"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto message = c.run->Start();
        ASSERT_TRUE(message);
        EXPECT_EQ(message->severity, MessageSeverity::Error);
        EXPECT_EQ(message->title, c.title);
        // rfind(text, 0) == 0 tests for a prefix, so the split case checks only the start of its
        // longer message.
        EXPECT_EQ(message->text.English().rfind(c.text, 0), 0u) << message->text;
        // A refused run is already over, so its first Step returns true.
        EXPECT_TRUE(c.run->Step(StepBudget{}));
    }
    // No refused run wrote anything; only the template file is present.
    EXPECT_EQ(Snapshot(dir.path()).size(), 1u); // the template only
}

// The generators' own reasons reach the error message as marked texts with
// their values, worded in the reader's language inside it; words that are
// not the generators' own (the system's) stay as they came.
TEST(GenerateRun, ErrorReasonsAreMarkedTextsWordedInTheMessagesLanguage) {
    TempDir dir;
    cvSiteMap map;
    FillSiteMap(map, 3);
    const cvSiteMap empty;
    XmlSitemapOptions split;
    split.masterPath = (dir / "Sitemap.xml").string();
    split.urlsPerFile = 1;
    XmlSitemapOptions badLimit = split;
    badLimit.urlsPerFile = 0;
    XmlSitemapOptions plain;
    plain.masterPath = (dir / "Sitemap.xml").string();
    XmlSitemapOptions nowhere;
    // The "missing" folder is never created.
    nowhere.masterPath = (dir / "missing" / "Sitemap.xml").string();
    WriteFile(plain.masterPath, "<urlset/>");
    auto overInput = std::make_unique<XmlSitemapRun>(map, plain);
    // The output is then the protected input's own path, which Start must refuse.
    overInput->ProtectInput(plain.masterPath);

    struct Case {
        const char* name;
        std::unique_ptr<GenerateRun> run;
        std::string worded; // marked texts in «»
    };
    Case cases[] = {
        {"split without folder address", std::make_unique<XmlSitemapRun>(map, split),
         "«There was an error generating your Sitemap: «The sitemap needs 3 files under an index; the web folder "
         "address for the index is missing.»»"},
        {"limit out of range", std::make_unique<XmlSitemapRun>(map, badLimit),
         "«There was an error generating your Sitemap: «The number of URLs per sitemap file must be between 1 and "
         "50000, not 0.»»"},
        {"nothing to write", std::make_unique<XmlSitemapRun>(empty, plain),
         "«There was an error generating your Sitemap: «The sitemap holds no pages to write.»»"},
        {"output over an input", std::move(overInput),
         "«There was an error generating your Sitemap: «\"" + plain.masterPath +
             "\" is a file this sitemap is made from (\"" + plain.masterPath +
             "\"); choose another output file name.»»"},
    };
    Wording marked;
    // Texts of the "Generate" context are wrapped in «». The nested marks show that each reason is
    // its own text placed inside the general error text.
    marked.pattern = [](const TextId& id, std::int64_t) {
        return std::string(id.context) == "Generate" ? "«" + std::string(id.source) + "»" : std::string(id.source);
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto message = c.run->Start();
        ASSERT_TRUE(message);
        EXPECT_EQ(Word(message->text, marked), c.worded);
        // The English is the same words without the marks.
        std::string english = c.worded;
        // Removing every mark from the expected wording gives the plain English text.
        for (const std::string mark : {"«", "»"})
            for (auto at = english.find(mark); at != std::string::npos; at = english.find(mark))
                english.erase(at, mark.size());
        EXPECT_EQ(message->text.English(), english);
    }

    // A folder that cannot be written to: the system's words, unmarked.
    XmlSitemapRun run(map, nowhere);
    const auto refusal = run.Start();
    std::optional<UserMessage> failure = refusal;
    if (!failure) {
        while (!run.Step(StepBudget{})) {}
        failure = run.Failure();
    }
    ASSERT_TRUE(failure);
    const std::string worded = Word(failure->text, marked);
    EXPECT_EQ(worded.rfind("«There was an error generating your Sitemap: ", 0), 0u) << worded;
    // Only the opening text is marked, so the system's reason inside it comes through unmarked.
    EXPECT_EQ(worded.find("«", 1), std::string::npos) << worded;
}

} // namespace
} // namespace varnolt
