/*
 * Runs index-check, which marks each project item as on Google or not, either from the result
 * pages of a local server started from search_engine.py in the tools directory or from an exported
 * CSV list. IndexFixture ties one test together: SaveProject writes the items, Serve starts the
 * server with a results list and a request log, Check runs the command, and Marks reloads the
 * project to read each item's OnGoogle flag and the stored check time. The server writes each
 * request to requests.log, which the tests read for query strings and request counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CliRun.h"
#include "PythonServer.h"
#include "TestPaths.h"
#include "model/DorvaneProject.h"
#include "project/ProjectFile.h"

namespace varnolt {
namespace {

using test::ShellQuote;

// The same numbering is used for project items and served results, so SiteURL(3) in a project
// matches the third result.
std::string SiteURL(int n) { return "http://www.site.test/p" + std::to_string(n) + ".html"; }

struct IndexFixture {
    test::TempDir dir;
    // Members are initialised in declaration order, so dir exists before project is built from it.
    std::string project = (dir / "site.vlt").string();
    // Each call to Serve replaces this, which stops any earlier server as its unique_ptr releases
    // it.
    std::unique_ptr<test::PythonServer> engine;

    void SaveProject(const std::vector<std::string>& urls) {
        DorvaneProject p;
        for (const auto& url : urls) {
            auto item = cvSiteMapItem::New();
            item->SetURL(url);
            p.SiteMap().Add(item);
        }
        // ASSERT is allowed in this void member and returns early when the save fails.
        ASSERT_TRUE(SaveToXML(p, project));
    }
    void Serve(int results, std::vector<std::string> extra = {}) {
        std::string list;
        // The results file lists SiteURL(1) to SiteURL(results), one per line.
        for (int i = 1; i <= results; ++i) list += SiteURL(i) + "\n";
        test::WriteFile(dir / "results.txt", list);
        std::vector<std::string> args{"--results", (dir / "results.txt").string(), "--log",
                                      (dir / "requests.log").string()};
        // Extra options, such as those for failures or endless pages, follow the results and log
        // paths.
        args.insert(args.end(), extra.begin(), extra.end());
        engine = std::make_unique<test::PythonServer>(test::ToolsDir() / "search_engine.py", args);
    }
    test::CliRun Check(const std::string& more) {
        return test::RunCli("index-check --project " + ShellQuote(project) + " " + more, dir);
    }
    // Marks come in site map order; EXPECT is used because this function returns a value.
    std::vector<bool> Marks(DateTime* lastCheck = nullptr) const {
        DorvaneProject p;
        EXPECT_TRUE(LoadFromXML(p, project));
        if (lastCheck) *lastCheck = p.LastGoogleIndex();
        std::vector<bool> marks;
        // One flag per item, in the order All() returns them.
        for (const auto& item : p.SiteMap().All()) marks.push_back(item->OnGoogle());
        return marks;
    }
};

TEST(IndexCheckCliTest, ReadsTheEnginesResultPagesAndSavesTheMarks) {
    IndexFixture fx;
    fx.SaveProject({SiteURL(3), SiteURL(180), "http://www.site.test/unknown.html"});
    // 180 results take two requests at num=100: start 0, then start=100, both of which the log
    // checks.
    fx.Serve(180);
    auto r = fx.Check("--engine " + ShellQuote(fx.engine->URL("/")));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Data Collection Complete!"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("2 of 3 items are known to be indexed"), std::string::npos) << r.out;
    DateTime last;
    // Items 3 and 180 appear in the results, and unknown.html does not.
    EXPECT_EQ(fx.Marks(&last), (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(last.IsBefore2000());
    const std::string log = test::ReadFile(fx.dir / "requests.log");
    EXPECT_NE(log.find("q=+site:www.site.test&num=100"), std::string::npos) << log;
    EXPECT_NE(log.find("&start=100\t"), std::string::npos) << log;

    // Another query word goes into the request, encoded.
    r = fx.Check("--engine " + ShellQuote(fx.engine->URL("/")) + " --query 'www.site.test/a b'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(test::ReadFile(fx.dir / "requests.log").find("q=+site:www.site.test%2Fa%20b&"), std::string::npos);
}

TEST(IndexCheckCliTest, AnEngineErrorIsReportedAndTheCheckTimeStillStored) {
    IndexFixture fx;
    fx.SaveProject({SiteURL(1)});
    // The server answers the first page, start 0, with status 429.
    fx.Serve(10, {"--fail-start", "0", "--fail-status", "429"});
    const auto r = fx.Check("--engine " + ShellQuote(fx.engine->URL("/")));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Data Collect Error: There was an error collecting the specified data: "), std::string::npos)
        << r.err;
    DateTime last;
    // The mark stays false, yet the check time is stored as after 2000.
    EXPECT_EQ(fx.Marks(&last), (std::vector<bool>{false}));
    EXPECT_FALSE(last.IsBefore2000());
}

TEST(IndexCheckCliTest, MarksFromAnExportedIndexedList) {
    IndexFixture fx;
    fx.SaveProject({SiteURL(1), SiteURL(2), SiteURL(3)});
    // One row is quoted, and one is unquoted and upper-case yet still marks p1, so matching
    // ignores case; p2 is absent and stays false.
    test::WriteFile(fx.dir / "indexed.csv", "\xEF\xBB\xBF\"URL\",\"Last crawled\"\r\n\"" + SiteURL(3) +
                                                "\",\"Dec 1, 2026\"\r\n" + "HTTP://WWW.SITE.TEST/P1.HTML,Nov 30\r\n");
    const auto r = fx.Check("--indexed-list " + ShellQuote((fx.dir / "indexed.csv").string()));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(fx.Marks(), (std::vector<bool>{true, false, true}));
}

// Engines that would keep a check going, or answer with pages the reader
// cannot follow: the check ends and says why, or fails with exit code 1.
TEST(IndexCheckCliTest, HostileEnginesEndTheCheckWithAReason) {
    struct Case {
        const char* name;
        std::vector<std::string> serverArgs;
        std::string options;
        int exitCode;
        std::size_t requests;
        std::string message; // on stdout for exit code 0, else on stderr
    };
    const Case cases[] = {
        {"always another page",
         {"--endless"},
         "--max-results 200 --page-pause 1",
         0,
         2,
         "Result limit reached: the check read the first 200 results; the engine may know more.\n"},
        {"the same page again", {"--repeat"}, "", 0, 2, "The search engine gave only results it had given before"},
        {"a result layout the reader does not know",
         {"--result-class", "result"},
         "",
         1,
         1,
         "the result page lists 100 results, but only 0 of them could be read."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IndexFixture fx;
        fx.SaveProject({SiteURL(1)});
        fx.Serve(100, c.serverArgs);
        const auto r = fx.Check("--engine " + ShellQuote(fx.engine->URL("/")) + " " + c.options);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_NE((c.exitCode == 0 ? r.out : r.err).find(c.message), std::string::npos) << r.out << r.err;
        std::size_t requests = 0;
        // Each logged request ends in a newline, so counting newlines counts requests.
        for (const char ch : test::ReadFile(fx.dir / "requests.log")) requests += ch == '\n';
        EXPECT_EQ(requests, c.requests);
    }
    // The limits given are the project's from then on.
    IndexFixture fx;
    fx.SaveProject({SiteURL(1)});
    fx.Serve(1);
    // A later run with new limits stores them in the project.
    ASSERT_EQ(fx.Check("--engine " + ShellQuote(fx.engine->URL("/")) + " --max-results 300 --page-pause 2").exitCode,
              0);
    DorvaneProject saved;
    ASSERT_TRUE(LoadFromXML(saved, fx.project));
    // Both limits are stored as strings.
    EXPECT_EQ(saved.GoogleMaxResults(), "300");
    EXPECT_EQ(saved.GooglePagePause(), "2");
}

TEST(IndexCheckCliTest, BadArgumentsAndMissingFiles) {
    IndexFixture fx;
    fx.SaveProject({SiteURL(1)});
    struct Case {
        std::string args;
        int exitCode;
        std::string message;
    };
    const std::string list = ShellQuote((fx.dir / "missing.csv").string());
    // No source is a usage error naming --engine; an engine together with a list is refused; an
    // ftp engine is refused by URL; and a missing list fails with exit 1, naming the file.
    const Case cases[] = {
        {"", 2, "--engine"},
        {"--engine http://127.0.0.1:9/ --indexed-list " + list, 2, "excludes"},
        {"--engine ftp://127.0.0.1/", 2, "ftp://127.0.0.1/"},
        {"--indexed-list " + list, 1, "missing.csv"},
    };
    for (const Case& c : cases) {
        const auto r = fx.Check(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
    }
    // The project that does not exist fails with exit 1; Marks then reads site.vlt, which none of
    // the refused runs gave a check time, so that time is still before 2000.
    const auto r = test::RunCli("index-check --project " + ShellQuote((fx.dir / "none.vlt").string()) +
                                    " --engine http://127.0.0.1:9/",
                                fx.dir);
    EXPECT_EQ(r.exitCode, 1);
    DateTime last;
    fx.Marks(&last);
    EXPECT_TRUE(last.IsBefore2000());
}

} // namespace
} // namespace varnolt
