/*
 * Runs IndexCheck against a local fake search engine, a Python script that serves a list of result
 * URLs and logs each request with its user agent. EngineFixture builds a project, starts the
 * script with per-test flags, and gives the check a fixed clock and a recording sound hook; waits
 * between pages are recorded rather than slept. A check is driven by Start, which returns a
 * question or refusal when it cannot go on, and then by Step until Step returns true. Found URLs
 * mark matching site-map items as on Google, and the project's last index time is stamped. The
 * cases cover paging, stops, errors, URL matching, query confirmation, limits and hostile engines.
 */
#include "editor/IndexCheck.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PythonServer.h"
#include "TestPaths.h"

namespace varnolt {
namespace {

// Each run stores this time as the project's last index time, which the tests compare against.
const DateTime kCheckTime = DateTime::FromCivil(2026, 12, 13, 10, 30, 0);

std::string SiteURL(int n) { return "http://www.site.test/p" + std::to_string(n) + ".html"; }

// A project, a fake search engine answering `results` and what it was asked.
struct EngineFixture {
    test::TempDir dir;
    DorvaneProject project;
    // Paths of the waves the check asked to play, in order.
    std::vector<std::string> sounds;
    std::unique_ptr<test::PythonServer> server;

    // Items are added in order, so Marks()[i] belongs to urls[i]. The project is then marked clean
    // so tests can see whether the check dirties it.
    void AddItems(const std::vector<std::string>& urls) {
        for (const auto& url : urls) {
            auto item = cvSiteMapItem::New();
            item->SetURL(url);
            project.SiteMap().Add(item);
        }
        project.SetDirty(false);
    }
    // Each call writes a fresh results file, one URL per line, and replaces the fixture's server
    // object. Extra passes flags such as --total, --endless or --fail-start to the script.
    void Serve(const std::vector<std::string>& results, std::vector<std::string> extra = {}) {
        std::string list;
        for (const auto& url : results) list += url + "\n";
        test::WriteFile(dir / "results.txt", list);
        std::vector<std::string> args{"--results", (dir / "results.txt").string(), "--log",
                                      (dir / "requests.log").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        server = std::make_unique<test::PythonServer>(test::ToolsDir() / "search_engine.py", args);
    }
    // The clock is fixed at kCheckTime, and 37800 seconds since midnight is its 10:30. Wave
    // playback only records the path.
    RunEnvironment Env() {
        RunEnvironment env;
        env.now = [] { return kCheckTime; };
        env.secondsSinceMidnight = [] { return 37800.0; };
        env.playWave = [this](const std::string& path, bool) { sounds.push_back(path); };
        // The completion sound path is built from this: /opt/varnolt/complete.wav.
        env.appPath = "/opt/varnolt";
        return env;
    }
    // The waits between result pages are recorded, not waited.
    std::vector<double> pauses;
    // The engine address is the server's base URL. The pause hook ignores the stop token and only
    // records the seconds asked for.
    std::unique_ptr<IndexCheck> Check() {
        auto check = std::make_unique<IndexCheck>(project, Env(), *SearchEngine::FromURL(server->URL("")));
        check->SetPause([this](double seconds, std::stop_token) { pauses.push_back(seconds); });
        return check;
    }
    // Each request the engine saw: its path and query, then its user agent.
    std::vector<std::pair<std::string, std::string>> Requests() const {
        std::vector<std::pair<std::string, std::string>> out;
        const std::string log = test::ReadFile(dir / "requests.log");
        std::size_t from = 0;
        // Only lines ending in a newline are taken, so an unfinished last line is dropped.
        for (std::size_t end = log.find('\n'); end != std::string::npos; from = end + 1, end = log.find('\n', from)) {
            const std::string line = log.substr(from, end - from);
            const std::size_t tab = line.find('\t');
            // With no tab, npos + 1 wraps to 0, so the second field repeats the whole line.
            out.emplace_back(line.substr(0, tab), line.substr(tab + 1));
        }
        return out;
    }
    std::vector<bool> Marks() const {
        std::vector<bool> marks;
        // Each item's on-Google flag, in site-map order.
        for (const auto& item : project.SiteMap().All()) marks.push_back(item->OnGoogle());
        return marks;
    }
};

// Start must not return a question. Step is then called one item at a time until it reports done,
// and the test fails after 100 steps so an endless check cannot hang it.
void RunToEnd(IndexCheck& check) {
    ASSERT_FALSE(check.Start());
    int steps = 0;
    while (!check.Step(StepBudget::Items(1))) ASSERT_LT(++steps, 100);
}

// 250 results at 100 per page give requests with start 0, 100 and 200; the third page holds only
// 50 and ends the check. Items 1, 150 and 250 are among the results; 999 is not.
TEST(IndexCheckTest, ReadsFullPagesOfAHundredUntilAShortPage) {
    EngineFixture fx;
    fx.AddItems({SiteURL(1), SiteURL(150), SiteURL(250), SiteURL(999)});
    std::vector<std::string> results;
    for (int i = 1; i <= 250; ++i) results.push_back(SiteURL(i));
    fx.Serve(results, {"--total", "1234"});
    auto check = fx.Check();
    EXPECT_EQ(check->QueryWord(), "www.site.test");
    EXPECT_FALSE(check->NeedsQueryConfirmation());
    ASSERT_FALSE(check->Start());
    EXPECT_EQ(check->Progress().progress, "Refreshing Google Index Data...");
    EXPECT_EQ(check->Progress().collected, "Index Items Scanned So Far: 0");
    EXPECT_EQ(check->Progress().remaining, "Approximate Google Index Count: Querying...");
    EXPECT_EQ(check->Progress().timeRemaining, "Approximate Time Remaining:  Calculating...");
    // After two steps, 200 results are counted and the served total of 1234 is shown; the third
    // step reads the short page and returns true.
    ASSERT_FALSE(check->Step(StepBudget::Items(1)));
    ASSERT_FALSE(check->Step(StepBudget::Items(1)));
    EXPECT_EQ(check->Progress().collected, "Index Items Scanned So Far: 200");
    EXPECT_EQ(check->Progress().remaining, "Approximate Google Index Count: 1234");
    EXPECT_TRUE(check->Step(StepBudget::Items(1)));

    const auto requests = fx.Requests();
    ASSERT_EQ(requests.size(), 3u);
    // Every page uses the same query, with &start added for the later pages.
    const std::string first = "/search?q=+site:www.site.test&num=100&hl=en&lr=&safe=off&as_qdr=all&filter=0";
    EXPECT_EQ(requests[0].first, first);
    EXPECT_EQ(requests[1].first, first + "&start=100");
    EXPECT_EQ(requests[2].first, first + "&start=200");
    for (const auto& r : requests) EXPECT_EQ(r.second, kSearchUserAgent);

    EXPECT_EQ(fx.Marks(), (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(check->Marked(), 3);
    // Marking stamps the check time and dirties the project.
    EXPECT_EQ(fx.project.LastGoogleIndex(), kCheckTime);
    EXPECT_TRUE(fx.project.Dirty());
    EXPECT_FALSE(check->Failure());
    ASSERT_TRUE(check->Completion());
    EXPECT_EQ(check->Completion()->text, "Data Collection Complete!");
    EXPECT_EQ(fx.sounds, (std::vector<std::string>{"/opt/varnolt/complete.wav"}));
    EXPECT_TRUE(check->Progress().finished);
}

// Thirty-seven is fewer than a full page of 100, so the first page is also the last; item 37 is
// marked and item 38 is not.
TEST(IndexCheckTest, APageOfThirtySevenResultsEndsTheCheck) {
    EngineFixture fx;
    fx.AddItems({SiteURL(37), SiteURL(38)});
    std::vector<std::string> results;
    for (int i = 1; i <= 37; ++i) results.push_back(SiteURL(i));
    fx.Serve(results);
    auto check = fx.Check();
    ASSERT_FALSE(check->Start());
    EXPECT_TRUE(check->Step(StepBudget::Items(1)));
    EXPECT_EQ(fx.Requests().size(), 1u);
    EXPECT_EQ(fx.Marks(), (std::vector<bool>{true, false}));
}

// --fail-start 100 makes the second page fail with 503. The first page's mark stays, the failure
// text names the status, and the time is still stored, with completion and one failure reported.
TEST(IndexCheckTest, AnErrorPageEndsTheCheckKeepingEarlierMarks) {
    EngineFixture fx;
    fx.AddItems({SiteURL(5), SiteURL(120)});
    std::vector<std::string> results;
    for (int i = 1; i <= 150; ++i) results.push_back(SiteURL(i));
    fx.Serve(results, {"--fail-start", "100"});
    auto check = fx.Check();
    RunToEnd(*check);
    EXPECT_EQ(fx.Requests().size(), 2u);
    EXPECT_EQ(fx.Marks(), (std::vector<bool>{true, false}));
    ASSERT_TRUE(check->Failure());
    EXPECT_EQ(check->Failure()->title, "Data Collect Error");
    EXPECT_EQ(check->Failure()->severity, MessageSeverity::Error);
    EXPECT_EQ(check->Failure()->text.English().rfind("There was an error collecting the specified data: ", 0), 0u);
    EXPECT_NE(check->Failure()->text.English().find("503"), std::string::npos) << check->Failure()->text;
    EXPECT_EQ(fx.project.LastGoogleIndex(), kCheckTime);
    EXPECT_TRUE(check->Completion());
    EXPECT_EQ(check->Progress().failed, 1);
}

TEST(IndexCheckTest, MarksTheFirstItemEqualButForLetterCase) {
    EngineFixture fx;
    fx.AddItems({"http://www.site.test/Page.html", "http://www.site.test/dir", "http://www.site.test/A.html",
                 "http://www.site.test/a.html", "https://www.site.test/s.html", "http://site.test/h.html"});
    fx.Serve({"HTTP://WWW.SITE.TEST/page.html", // case only: marks
              "http://www.site.test/dir/",      // trailing slash: no mark
              "http://www.site.test/a.html",    // two items equal but for case: the first
              "http://www.site.test/s.html",    // other scheme: no mark
              "http://www.site.test/h.html"});  // other host prefix: no mark
    auto check = fx.Check();
    RunToEnd(*check);
    EXPECT_EQ(fx.Marks(), (std::vector<bool>{true, false, true, false, false, false}));
}

// The first run marks item 1. The second run, with a confirmed query holding "/", a space, "&" and
// "#", marks item 2 without clearing item 1.
TEST(IndexCheckTest, ASecondCheckWithAnotherQueryKeepsEarlierMarks) {
    EngineFixture fx;
    fx.AddItems({SiteURL(1), SiteURL(2)});
    fx.Serve({SiteURL(1)});
    RunToEnd(*fx.Check());
    fx.Serve({SiteURL(2)});
    auto second = fx.Check();
    second->ConfirmQuery("www.site.test/dir a&b#c");
    RunToEnd(*second);
    EXPECT_EQ(fx.Marks(), (std::vector<bool>{true, true}));
    // The request log holds both runs, so its second entry is the new query, percent-encoded as
    // %2F, %20, %26 and %23.
    const auto requests = fx.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].first.rfind("/search?q=+site:www.site.test%2Fdir%20a%26b%23c&num=100&", 0), 0u)
        << requests[1].first;
}

// A stop requested after the first page makes the next Step finish without another request. The
// time is still stored and the progress reads "Stopping...".
TEST(IndexCheckTest, AStopEndsTheCheckAtTheNextPageAndStillStoresItsTime) {
    EngineFixture fx;
    fx.AddItems({SiteURL(1), SiteURL(101)});
    std::vector<std::string> results;
    for (int i = 1; i <= 250; ++i) results.push_back(SiteURL(i));
    fx.Serve(results);
    auto check = fx.Check();
    ASSERT_FALSE(check->Start());
    ASSERT_FALSE(check->Step(StepBudget::Items(1)));
    check->RequestStop();
    EXPECT_TRUE(check->Step(StepBudget::Items(1)));
    EXPECT_EQ(fx.Requests().size(), 1u);
    EXPECT_EQ(fx.Marks(), (std::vector<bool>{true, false}));
    EXPECT_EQ(fx.project.LastGoogleIndex(), kCheckTime);
    EXPECT_EQ(check->Progress().progress, "Stopping...");
    EXPECT_TRUE(check->Completion());
}

// With 500 items or more, Start first returns the results-limit question, with no request sent and
// no time stored; at 499 the check runs straight away.
TEST(IndexCheckTest, FiveHundredItemsAskForTheQueryFirst) {
    for (const int count : {499, 500}) {
        EngineFixture fx;
        std::vector<std::string> urls;
        for (int i = 1; i <= count; ++i) urls.push_back(SiteURL(i));
        fx.AddItems(urls);
        fx.Serve({SiteURL(1)});
        auto check = fx.Check();
        EXPECT_EQ(check->NeedsQueryConfirmation(), count >= 500);
        if (count >= 500) {
            const auto question = check->Start();
            ASSERT_TRUE(question);
            EXPECT_EQ(question->title, "Google Results Limit");
            EXPECT_TRUE(fx.Requests().empty());
            EXPECT_TRUE(fx.project.LastGoogleIndex().IsZero());
            // The caller confirms the query as it is (or another one).
            check->ConfirmQuery(check->QueryWord());
        }
        RunToEnd(*check);
        EXPECT_EQ(fx.Requests().size(), 1u);
        EXPECT_TRUE(fx.project.SiteMap().Items(1)->OnGoogle());
    }
}

// With no items, Start returns a refusal. With an item but an empty confirmed query, it returns
// "Input Required!" and sends nothing.
TEST(IndexCheckTest, RefusesAnEmptySiteMapAndAnEmptyQuery) {
    EngineFixture fx;
    fx.Serve({});
    EXPECT_TRUE(fx.Check()->Start());
    fx.AddItems({SiteURL(1)});
    auto check = fx.Check();
    check->ConfirmQuery("");
    const auto refusal = check->Start();
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->title, "Input Required!");
    EXPECT_TRUE(fx.Requests().empty());
    EXPECT_TRUE(fx.project.LastGoogleIndex().IsZero());
}

TEST(IndexCheckTest, AnIndexedListMarksByTheSameRule) {
    EngineFixture fx;
    fx.AddItems({"http://www.site.test/A.html", "http://www.site.test/a.html", "http://www.site.test/b",
                 "http://www.site.test/c.html"});
    // The list is matched by the same rule as engine results. a.html marks A.html as the first
    // item equal but for case, "b/" misses b, C.HTML marks c.html, and the other host marks
    // nothing. All 4 entries count as scanned, and the 2 given with them appears in the note.
    IndexCheck check(fx.project, fx.Env(),
                     IndexedList{{"http://www.site.test/a.html", "http://www.site.test/b/",
                                  "HTTP://WWW.SITE.TEST/C.HTML", "http://elsewhere.test/"},
                                 2});
    EXPECT_FALSE(check.NeedsQueryConfirmation());
    RunToEnd(check);
    EXPECT_EQ(fx.Marks(), (std::vector<bool>{true, false, false, true}));
    EXPECT_EQ(check.Progress().collected, "Index Items Scanned So Far: 4");
    EXPECT_EQ(fx.project.LastGoogleIndex(), kCheckTime);
    EXPECT_TRUE(check.Completion());
    EXPECT_EQ(check.Note(), "2 lines of the list could not be read (a quote left open, or no URL).");
}

// Engines that never run out of pages, repeat themselves or answer in ways
// the reader cannot follow: the check ends, waits between pages, and says
// why, or fails instead of reporting a success that marked nothing.
TEST(IndexCheckTest, HostileEnginesCannotKeepTheCheckGoingOrPassForEmpty) {
    std::vector<std::string> fifty;
    for (int i = 1; i <= 50; ++i) fifty.push_back(SiteURL(i));
    struct Case {
        const char* name;
        std::vector<std::string> serverArgs;
        const char* maxResults; // the project's GoogleMaxResults
        std::size_t requests;
        std::string note;    // part of Note(); empty: none
        std::string failure; // part of the failure text; empty: none
        bool lastMarked;     // the item of result 50 is marked
    };
    // With --endless, the limit ends the check: 1000 results at 100 per page is 10 requests and
    // 300 is 3. With --repeat, the second page brings only results seen before and ends the check.
    // A result class the reader does not know reads 0 of 50 and fails.
    const Case cases[] = {
        {"always another page",
         {"--endless"},
         "1000",
         10,
         "Result limit reached: the check read the first 1,000",
         "",
         false},
        {"always another page, lower limit", {"--endless"}, "300", 3, "the first 300 results", "", false},
        {"the same page again",
         {"--repeat", "--total", "5000"},
         "1000",
         2,
         "only results it had given before",
         "",
         true},
        {"results nested 300 deep", {"--wrap-depth", "300"}, "1000", 1, "", "", true},
        {"results in a layout not known",
         {"--result-class", "result"},
         "1000",
         1,
         "",
         "the result page lists 50 results, but only 0 of them could be read.",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineFixture fx;
        fx.AddItems({SiteURL(1), SiteURL(50)});
        fx.project.SetGoogleMaxResults(c.maxResults);
        std::vector<std::string> results = fifty;
        // Only the repeat case serves 100 URLs, so its first page is full and a second page is
        // requested.
        if (std::string(c.name).find("same page") != std::string::npos)
            for (int i = 51; i <= 100; ++i) results.push_back(SiteURL(i));
        fx.Serve(results, c.serverArgs);
        auto check = fx.Check();
        RunToEnd(*check);
        EXPECT_EQ(fx.Requests().size(), c.requests);
        // A second's wait before every page but the first.
        EXPECT_EQ(fx.pauses, std::vector<double>(c.requests - 1, 1.0));
        if (c.note.empty()) {
            EXPECT_EQ(check->Note(), "");
        } else {
            EXPECT_NE(check->Note().English().find(c.note), std::string::npos) << check->Note();
        }
        if (c.failure.empty()) {
            EXPECT_FALSE(check->Failure()) << check->Failure()->text;
        } else {
            ASSERT_TRUE(check->Failure());
            EXPECT_NE(check->Failure()->text.English().find(c.failure), std::string::npos) << check->Failure()->text;
        }
        EXPECT_EQ(fx.Marks()[1], c.lastMarked);
        EXPECT_EQ(fx.project.LastGoogleIndex(), kCheckTime);
    }
}

// A limit or pause that is not a number, is zero or is negative falls back to 1000 results and 1
// second. A pause of 99999 is held at 3600 seconds, and a 20-digit limit falls back to 1000.
TEST(IndexCheckTest, TheLimitAndPauseSettingsAreHeldToTheirBounds) {
    struct Case {
        const char* maxResults;
        const char* pause;
        std::int64_t wantResults;
        double wantPause;
    };
    for (const Case& c : {Case{"1000", "1", 1000, 1}, Case{"250", "5", 250, 5}, Case{"0", "0", 1000, 1},
                          Case{"many", "-3", 1000, 1}, Case{"99999999999999999999", "99999", 1000, 3600}}) {
        SCOPED_TRACE(std::string(c.maxResults) + " / " + c.pause);
        DorvaneProject project;
        project.SetGoogleMaxResults(c.maxResults);
        project.SetGooglePagePause(c.pause);
        const IndexCheckLimits limits = IndexCheckLimits::FromProject(project);
        EXPECT_EQ(limits.maxResults, c.wantResults);
        EXPECT_EQ(limits.pauseSeconds, c.wantPause);
    }
}

TEST(IndexCheckTest, SearchPageAddressFollowsTheEngineSetting) {
    const auto engine = SearchEngine::FromURL("https://127.0.0.1:8443/ignored");
    ASSERT_TRUE(engine);
    EXPECT_EQ(SearchPageURL(*engine, "www.site.test", 3),
              "https://127.0.0.1:8443/search?q=+site:www.site.test&num=100&hl=en&lr=&safe=off&as_qdr=all&filter=0"
              "&start=300");
    EXPECT_EQ(SearchPageURL(SearchEngine{}, "x.test", 0).rfind("http://www.google.com/search?q=+site:x.test&", 0), 0u);
    EXPECT_FALSE(SearchEngine::FromURL("ftp://127.0.0.1/"));
    EXPECT_FALSE(SearchEngine::FromURL("nonsense"));
}

} // namespace
} // namespace varnolt
