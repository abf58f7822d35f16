// IndexNow against a fake endpoint on loopback that answers each status.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PortUtil.h"
#include "PythonServer.h"
#include "TestPaths.h"
#include "generate/GenerateError.h"
#include "generate/IndexNow.h"

namespace varnolt {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempDir;

// A fixed 32-character key, so the expected key and keyLocation fields in the logged request body
// can be spelled out exactly.
const std::string kKey = "0123456789abcdef0123456789abcdef";

// One line per request the fake endpoint got.
std::vector<std::string> Requests(const fs::path& log) {
    std::vector<std::string> lines;
    // If the log file was never written the stream fails, the loop adds nothing and an empty list
    // comes back, so the size assertions report zero requests.
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Counts matches that do not overlap, because the search resumes just past each match:
// Count("aaaa", "aa") is 2, not 3.
std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// Adds a site map item with only a URL and a last-modified date, the two fields these tests vary.
void AddPage(DorvaneProject& project, const std::string& url, const std::string& lastMod) {
    auto item = cvSiteMapItem::New();
    item->SetURL(url);
    item->SetLastMod(lastMod);
    project.SiteMap().Add(item);
}

// Member order matters: dir must exist before log is built from it, and log before the server is
// started with its path as the only argument. A fresh Endpoint per case keeps each log holding
// only that case's requests.
struct Endpoint {
    TempDir dir;
    fs::path log = dir.path() / "requests.log";
    test::PythonServer server{test::ToolsDir() / "indexnow_server.py", {log.string()}};
};

// Pins "today" so the date stored on acceptance is known; tests compare IndexNowLastSubmission
// against "2024-06-15".
IndexNowRun::Settings Today() {
    IndexNowRun::Settings settings;
    settings.today = "2024-06-15";
    return settings;
}

// Start and step to the end, as the drivers do.
void RunToEnd(IndexNowRun& run) {
    // A non-empty result from Start ends the run before any step; otherwise Step runs with a
    // budget of one item until it returns true.
    if (run.Start()) return;
    while (!run.Step(StepBudget::Items(1))) {}
}

// Each case points the project at a path that answers with that status; only 200 and 202 count as
// accepted, and every case must still send exactly one request.
TEST(IndexNowTest, EachAnswerIsAClearMessageAndOnlyAcceptanceMarksTheSubmission) {
    struct Case {
        int status;
        bool accepted;
        const char* says;
    };
    for (const Case c : {Case{200, true, "accepted 2 URL(s)"}, Case{202, true, "once they have checked the key"},
                         Case{400, false, "badly formed (HTTP 400)"}, Case{403, false, "no valid key (HTTP 403)"},
                         Case{422, false, "must all lie on site.test"}, Case{429, false, "Try again later"},
                         Case{500, false, "HTTP 500 Internal Server Error"}}) {
        SCOPED_TRACE(c.status);
        Endpoint endpoint;
        DorvaneProject project;
        AddPage(project, "http://site.test/", "2024-06-01");
        // The quotes in this query must reach urlList percent-encoded as %22, not raw inside the
        // JSON.
        AddPage(project, "http://site.test/a?x=\"1\"", "2024-06-01");
        project.SetIndexNowKey(kKey);
        // An earlier date than both pages' 2024-06-01, so both count as changed and are sent; on
        // refusal this value must survive unchanged.
        project.SetIndexNowLastSubmission("2024-01-01");
        project.SetIndexNowEndpoint(endpoint.server.URL("/status/" + std::to_string(c.status)));
        IndexNowRun run(project, Today());
        RunToEnd(run);
        EXPECT_EQ(run.Succeeded(), c.accepted);
        EXPECT_NE(run.Outcome().text.English().find(c.says), std::string::npos) << run.Outcome().text;
        EXPECT_EQ(project.IndexNowLastSubmission(), c.accepted ? "2024-06-15" : "2024-01-01");
        if (!c.accepted) {
            EXPECT_NE(run.Outcome().text.English().find("Nothing was marked as submitted"), std::string::npos);
        }

        const auto requests = Requests(endpoint.log);
        // Two URLs fit in one batch, so any status leads to a single request.
        ASSERT_EQ(requests.size(), 1u);
        const std::string& r = requests[0];
        EXPECT_NE(r.find("\"contentType\": \"application/json; charset=utf-8\""), std::string::npos) << r;
        EXPECT_NE(r.find("\"host\": \"site.test\""), std::string::npos) << r;
        EXPECT_NE(r.find("\"key\": \"" + kKey + "\""), std::string::npos) << r;
        // keyLocation is built from the pages' scheme and host plus "/" + key + ".txt".
        EXPECT_NE(r.find("\"keyLocation\": \"http://site.test/" + kKey + ".txt\""), std::string::npos) << r;
        EXPECT_NE(r.find("\"urlList\": [\"http://site.test/\", \"http://site.test/a?x=%221%22\"]"), std::string::npos)
            << r;
    }
}

// 10001 pages must go out as one batch of 10000 and one of 1.
TEST(IndexNowTest, BatchesOfTenThousandAndARefusedBatchMarksNothing) {
    struct Case {
        const char* path;
        bool accepted;
    };
    // On the sequence path the first request is answered 200 and the second 429, so the run fails
    // even though the first batch was accepted.
    for (const Case c : {Case{"/status/200", true}, Case{"/sequence/200,429", false}}) {
        SCOPED_TRACE(c.path);
        Endpoint endpoint;
        DorvaneProject project;
        // No key and no last submission are set, so every page counts as changed and a key must be
        // made on first use.
        for (int i = 0; i < 10001; ++i) AddPage(project, "http://site.test/p" + std::to_string(i), "2024-06-01");
        project.SetIndexNowEndpoint(endpoint.server.URL(c.path));
        IndexNowRun run(project, Today());
        RunToEnd(run);
        EXPECT_EQ(run.Succeeded(), c.accepted);
        // A refused second batch leaves the date empty, even though the first batch was accepted.
        EXPECT_EQ(project.IndexNowLastSubmission(), c.accepted ? "2024-06-15" : "");
        // The key is made on first use and kept.
        EXPECT_TRUE(IsIndexNowKey(project.IndexNowKey()));
        const auto requests = Requests(endpoint.log);
        ASSERT_EQ(requests.size(), 2u);
        // Searching for the opening quote plus the prefix counts each listed URL once; the second
        // request holds only p10000.
        EXPECT_EQ(Count(requests[0], "\"http://site.test/p"), 10000u);
        EXPECT_EQ(Count(requests[1], "\"http://site.test/p"), 1u);
        EXPECT_NE(requests[1].find("\"http://site.test/p10000\""), std::string::npos);
    }
}

// Filtering by the last submission date 2024-05-01 and by host decides what is sent and what is
// only counted.
TEST(IndexNowTest, OnlyPagesChangedSinceTheLastSubmissionOnTheSitesHost) {
    Endpoint endpoint;
    DorvaneProject project;
    AddPage(project, "http://site.test/", "2024-04-30");
    AddPage(project, "http://site.test/same-day", "2024-05-01");
    AddPage(project, "http://site.test/later", "2024-06-01T10:00:00Z");
    AddPage(project, "http://site.test/undated", "");
    AddPage(project, "http://other.test/x", "2024-06-01");
    AddPage(project, "http://site.test/later", "2024-06-01");
    AddPage(project, "mailto:me@site.test", "2024-06-01");
    project.SetIndexNowKey(kKey);
    project.SetIndexNowLastSubmission("2024-05-01");
    // Traced: "/" dated 2024-04-30 is dropped; same-day is kept, so an equal date counts as
    // changed; a date with a time is compared by its day; undated is kept; the repeated "later"
    // appears once; other.test goes to otherHost; mailto is dropped without raising otherHost.
    const IndexNowPlan plan = PlanIndexNow(project, kKey);
    EXPECT_EQ(plan.urls, (std::vector<std::string>{"http://site.test/same-day", "http://site.test/later",
                                                   "http://site.test/undated"}));
    EXPECT_EQ(plan.otherHost, 1);

    project.SetIndexNowEndpoint(endpoint.server.URL("/status/200"));
    IndexNowRun run(project, Today());
    RunToEnd(run);
    ASSERT_TRUE(run.Succeeded());
    // URLs counted as on another host are not sent but are reported in the outcome text.
    EXPECT_NE(run.Outcome().text.English().find("1 changed page(s) on other hosts"), std::string::npos)
        << run.Outcome().text;

    // Nothing changed since: nothing is sent.
    project.SiteMap().RemoveAll();
    // The only page is dated 2024-06-14, before the 2024-06-15 stored by the first run, so nothing
    // qualifies and the run succeeds without a request.
    AddPage(project, "http://site.test/", "2024-06-14");
    IndexNowRun again(project, Today());
    RunToEnd(again);
    EXPECT_TRUE(again.Succeeded());
    EXPECT_NE(again.Outcome().text.English().find("No page changed since the last submission (2024-06-15)"),
              std::string::npos);
    EXPECT_EQ(Requests(endpoint.log).size(), 1u);
}

TEST(IndexNowTest, AnEndpointThatCannotBeReachedMarksNothing) {
    DorvaneProject project;
    AddPage(project, "http://site.test/", "2024-06-01");
    // A port just found free is expected to have no listener, so the connection fails.
    project.SetIndexNowEndpoint("http://127.0.0.1:" + std::to_string(test::FindFreePort()) + "/indexnow");
    IndexNowRun run(project, Today());
    RunToEnd(run);
    EXPECT_FALSE(run.Succeeded());
    EXPECT_NE(run.Outcome().text.English().find("Could not reach the IndexNow endpoint"), std::string::npos);
    // A failed run leaves the empty last-submission date untouched.
    EXPECT_EQ(project.IndexNowLastSubmission(), "");
}

TEST(IndexNowTest, KeyFileGoesBesideTheSitemapAndOntoTheUploadList) {
    TempDir dir;
    const std::string sitemap = (dir.path() / "Sitemap.xml").string();
    const std::string part = (dir.path() / "Sitemap-1.xml").string();
    // The upload list is paths each followed by '?'; the key file is written beside the first
    // entry (the sitemap) and appended.
    const std::string list = AddIndexNowKeyFile(sitemap + "?" + part + "?", kKey);
    const std::string keyFile = (dir.path() / (kKey + ".txt")).string();
    EXPECT_EQ(list, sitemap + "?" + part + "?" + keyFile + "?");
    EXPECT_EQ(ReadFile(keyFile), kKey);
    // Calling again with the key file already listed returns the list unchanged, so it is never
    // added twice.
    EXPECT_EQ(AddIndexNowKeyFile(list, kKey), list);
    // A blank first entry, or a sitemap in a folder that does not exist, throws GenerateError.
    EXPECT_THROW(AddIndexNowKeyFile(" ?", kKey), GenerateError);
    EXPECT_THROW(AddIndexNowKeyFile((dir.path() / "missing" / "Sitemap.xml").string() + "?", kKey), GenerateError);

    DorvaneProject project;
    // An invalid stored key is replaced by a newly made one that is kept in the project.
    project.SetIndexNowKey("not a key");
    const std::string made = EnsureIndexNowKey(project);
    EXPECT_TRUE(IsIndexNowKey(made));
    EXPECT_EQ(made.size(), 32u);
    // Once stored, the same key is returned rather than a new one.
    EXPECT_EQ(EnsureIndexNowKey(project), made);
    EXPECT_NE(MakeIndexNowKey(), made);
    // Keys that are too short, contain spaces, are empty or are very long are all rejected.
    for (const char* bad : {"short", "has space in it", "",
                            "toolong-toolong-toolong-toolong-toolong-toolong-toolong-"
                            "toolong-toolong-toolong-toolong-toolong-toolong-toolong-"
                            "toolong-toolong-x"})
        EXPECT_FALSE(IsIndexNowKey(bad)) << bad;
}

} // namespace
} // namespace varnolt
