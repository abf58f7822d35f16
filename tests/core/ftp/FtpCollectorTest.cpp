/*
 * Drives FtpCollector against local FTP and SFTP test servers built over temporary folders, and
 * checks what it adds to a DorvaneProject's site map, its counters, its errors and its plain-text
 * report. Each test points a project at a server with Configure and builds a collector with the
 * fixed environment from Env. It then calls Start, which returns an empty optional when it accepts
 * the settings or a UserMessage refusing them, and calls Step until it returns true. Stops are
 * requested either between steps or from the test thread while a worker thread is blocked inside
 * the collector.
 */
#include <gtest/gtest.h>

#include <utime.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "FtpTestServer.h"
#include "SftpTestServer.h"
#include "StallingServer.h"
#include "TestPaths.h"
#include "collect/FtpCollector.h"
#include "model/DorvaneProject.h"

namespace varnolt {
namespace {

using test::FtpTestServer;
using test::TempDir;
using test::WriteFile;

// Fixes the clock the collector sees, so dates in results do not depend on when the test runs. now
// is 10:00, which matches the 36000 seconds after midnight returned beside it, and today is the
// text used as LastMod when file dates are turned off, as the second-run test checks.
RunEnvironment Env() {
    RunEnvironment env;
    env.now = [] { return DateTime::FromCivil(2026, 12, 13, 10, 0, 0); };
    env.secondsSinceMidnight = [] { return 36000.0; };
    env.today = [] { return std::string("2031-01-01"); };
    return env;
}

// Sets access and modification time to the same Unix time, so whichever one the server reports
// gives the expected LastMod.
void SetTime(const std::filesystem::path& p, long unixTime) {
    utimbuf t{unixTime, unixTime};
    utime(p.c_str(), &t);
}

// Lists the site map's URLs in the map's own order, so comparisons that do not sort first also
// check the order in which the walk added them.
std::vector<std::string> Urls(const cvSiteMap& map) {
    std::vector<std::string> out;
    for (auto& item : map.All()) out.emplace_back(item->URL());
    return out;
}

void Configure(DorvaneProject& p, const FtpTestServer& server, const std::string& folder) {
    p.SetFTPHost("127.0.0.1");
    p.SetFTPPort(std::to_string(server.port()));
    p.SetFTPUser(server.options().user);
    p.SetFTPPassword(server.options().password);
    p.SetFTPPASV(true);
    p.SetFTPFolder(folder);
    p.SetFTPURLPrefix("http://example.org\\site");
}

// Step returns true once the walk is done; with three items a step, each test needs several calls,
// so work carried from one step into the next is covered too.
void RunToEnd(FtpCollector& c) {
    while (!c.Step(StepBudget::Items(3))) {}
}

// A site folder with pages at two levels, files the rules refuse and
// folders without pages.
void MakeSite(const TempDir& root) {
    WriteFile(root / "public_html/index.html", "home page");
    WriteFile(root / "public_html/about.htm", "about");
    WriteFile(root / "public_html/photo.jpg", "jpg");
    WriteFile(root / "public_html/forum/posting.php", "ignored by pattern");
    WriteFile(root / "public_html/docs/Default.HTM", "docs home");
    // Its URL is far longer than the 50-character limit the first test sets, so it is left out of
    // the map without being counted as ignored.
    WriteFile(root / "public_html/docs/a long name that is far too long for the limit.html", "long");
    WriteFile(root / "public_html/docs/guide.pdf", "pdf!");
    WriteFile(root / "public_html/empty/only/deeper/x.css", "css");
    SetTime(root / "public_html/about.htm", 1588766400); // 2020-05-06 12:00 UTC
    // Lies above the chosen folder, so a walk started at /public_html/ must never list it.
    WriteFile(root / "outside.html", "not below the chosen folder");
}

// The expected order below holds only if each folder's entries are taken in the order the server
// lists them, and each subfolder is walked before the entries after it; sorting names would put
// about.htm before index.html.
TEST(FtpCollectorTest, WalksDepthFirstInServerOrderAndMapsUrls) {
    TempDir root;
    MakeSite(root);
    FtpTestServer::Options opt;
    opt.reverseOrder = true; // the client must keep the server's order, not sort
    FtpTestServer server(root.path(), opt);
    DorvaneProject p;
    Configure(p, server, "/public_html/");
    p.SetIgnoreURLs("*posting.php*");
    p.SetFTPMaxURLLength("50");
    FtpClient ftp;
    FtpCollector c(p, Env(), ftp);
    // An empty optional means Start accepted the settings; Start also rewrites the stored prefix,
    // which the next line checks.
    ASSERT_FALSE(c.Start());
    EXPECT_EQ(p.FTPURLPrefix(), "http://example.org/site/");
    RunToEnd(c);

    // index.html and Default.HTM both map to their folder's URL, the latter despite its upper
    // case. photo.jpg, the css file and the over-long name are absent, and only posting.php,
    // refused by the ignore pattern, counts as ignored.
    EXPECT_EQ(Urls(p.SiteMap()), (std::vector<std::string>{
                                     "http://example.org/site/", // index.html
                                     "http://example.org/site/docs/guide.pdf",
                                     "http://example.org/site/docs/", // Default.HTM
                                     "http://example.org/site/about.htm",
                                 }));
    // Items counts from 1, so 4 is about.htm, the last URL admitted. Its LastMod is the date part
    // of the time set in MakeSite, PageSize is the 5 bytes of "about", and the title stays empty
    // because, as the report says, pages are not read for titles.
    auto about = p.SiteMap().Items(4);
    EXPECT_EQ(about->LastMod(), "2020-05-06");
    EXPECT_EQ(about->PageSize(), 5);
    EXPECT_EQ(about->ChangeFreq(), "Weekly");
    EXPECT_EQ(about->Title(), "");
    EXPECT_EQ(about->Priority(), 0);
    EXPECT_EQ(c.Counters().admitted, 4);
    EXPECT_EQ(c.Counters().ignored, 1);
    EXPECT_TRUE(c.Errors().empty());

    // Report lines end in CRLF, so the searches below include it wherever a line end matters.
    std::string report = c.GetReport().PlainText();
    EXPECT_NE(report.find("Starting From FTP Folder: (127.0.0.1) /public_html/\r\n"), std::string::npos);
    EXPECT_NE(report.find("4 total pages were spidered!"), std::string::npos);
    EXPECT_NE(report.find("1 items were ignored based on advanced options settings!"), std::string::npos);
    // No missing-title warning is given, even though every title is empty.
    EXPECT_EQ(report.find("missing an HTML <title>"), std::string::npos);
    EXPECT_NE(report.find("FTP Folder Sitemapping does not validate page titles and meta tags.\r\n"
                          "If the Verify and Synchronize"),
              std::string::npos);
    // The finished report is also kept on the project.
    EXPECT_FALSE(p.LastReport().empty());
}

// Each name holds a character that means something in a URL. '#' would start a fragment and '?' a
// query, so both are percent-encoded, and '%' itself becomes %25 so that %41 stays literal rather
// than reading as an escape; '=' is left alone. The URLs are sorted because only the mapping is
// checked here, not the order.
TEST(FtpCollectorTest, NamesAUrlCannotHoldAreEncoded) {
    TempDir root;
    WriteFile(root / "www/hash#top.html", "a");
    WriteFile(root / "www/q?x=1.html", "b");
    WriteFile(root / "www/%41.html", "c");
    FtpTestServer server(root.path());
    DorvaneProject p;
    Configure(p, server, "/www/");
    FtpClient ftp;
    FtpCollector c(p, Env(), ftp);
    ASSERT_FALSE(c.Start());
    RunToEnd(c);
    auto urls = Urls(p.SiteMap());
    std::sort(urls.begin(), urls.end());
    EXPECT_EQ(urls,
              (std::vector<std::string>{"http://example.org/site/%2541.html", "http://example.org/site/hash%23top.html",
                                        "http://example.org/site/q%3Fx=1.html"}));
}

// A listing the server never answers does not hold up a stop.
TEST(FtpCollectorTest, StopEndsAWalkStuckOnASilentServer) {
    // In this mode the server never answers the listing request, and Unanswered later shows it as
    // left waiting.
    test::StallingServer server(test::StallingServer::Mode::FtpLogInOnly);
    DorvaneProject p;
    p.SetFTPHost("127.0.0.1");
    p.SetFTPPort(std::to_string(server.Port()));
    p.SetFTPUser("me");
    p.SetFTPPassword("secret");
    p.SetFTPPASV(true);
    p.SetFTPFolder("/www/");
    p.SetFTPURLPrefix("http://example.org/");
    FtpClient ftp;
    FtpCollector c(p, Env(), ftp);
    // Driven from a worker thread, as a window drives it; the folder's first
    // listing is asked for while the run starts.
    std::optional<UserMessage> refusal;
    const auto start = std::chrono::steady_clock::now();
    std::thread worker([&] {
        refusal = c.Start();
        if (!refusal) RunToEnd(c);
    });
    // Polls every 20 ms, for at most 20 seconds, until the server holds an unanswered request, so
    // the stop below is requested while the worker is blocked on the listing rather than before
    // the walk begins.
    const auto until = start + std::chrono::seconds(20);
    while (server.Unanswered().empty() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Called from this thread while Start or Step is still running on the worker; the stop has to
    // break that wait rather than wait for a next step.
    c.RequestStop();
    worker.join();
    // Read only after join, so the worker's write to refusal is complete.
    ASSERT_FALSE(refusal) << refusal->text;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15)); // unstopped, it waits a minute
    EXPECT_FALSE(server.Unanswered().empty());
    EXPECT_TRUE(c.Errors().empty()); // a stop is not a server failure
    EXPECT_NE(c.GetReport().PlainText().find("Collection Stopped by User!"), std::string::npos);
}

// With file dates off, every LastMod is the environment's today. The inner block ends the first
// collector before the second is made on the same project and client. The second run finds both
// URLs already in the map, counts them as duplicates, adds none, and leaves a title edited between
// the runs untouched.
TEST(FtpCollectorTest, SecondRunCountsDuplicatesAndKeepsEditedTags) {
    TempDir root;
    WriteFile(root / "a.html", "a");
    WriteFile(root / "sub/b.html", "b");
    FtpTestServer server(root.path());
    DorvaneProject p;
    Configure(p, server, "/");
    p.SetFTPSetLastMod(false);
    FtpClient ftp;
    {
        FtpCollector c(p, Env(), ftp);
        ASSERT_FALSE(c.Start());
        RunToEnd(c);
    }
    ASSERT_EQ(Urls(p.SiteMap()),
              (std::vector<std::string>{"http://example.org/site/a.html", "http://example.org/site/sub/b.html"}));
    EXPECT_EQ(p.SiteMap().Items(1)->LastMod(), "2031-01-01"); // today, not the file date
    p.SiteMap().Items(1)->SetTitle("Edited title");
    FtpCollector again(p, Env(), ftp);
    ASSERT_FALSE(again.Start());
    RunToEnd(again);
    EXPECT_EQ(p.SiteMap().Count(), 2);
    EXPECT_EQ(again.Counters().duplicates, 2);
    EXPECT_EQ(again.Counters().newURLs, 0);
    EXPECT_EQ(p.SiteMap().Items(1)->Title(), "Edited title");
}

// Each case breaks one setting of an otherwise working project and expects Start to refuse. Input
// problems are warnings and connection failures are errors. The text is checked only by its start,
// since rfind at position 0 is a prefix test. The wrong password must never appear in the text,
// and no report is started on the collector or saved on the project.
TEST(FtpCollectorTest, StartChecksAndConnectErrors) {
    TempDir root;
    FtpTestServer server(root.path());
    FtpClient ftp;
    struct Case {
        const char* what;
        std::function<void(DorvaneProject&)> change;
        const char* title;
        const char* textStart;
    } cases[] = {
        {"no host", [](DorvaneProject& p) { p.SetFTPHost(""); }, "Input Required!", kFtpNoFolder.source},
        {"short prefix", [](DorvaneProject& p) { p.SetFTPURLPrefix("http://x"); }, "Input Required!",
         kFtpShortPrefix.source},
        {"wrong password", [](DorvaneProject& p) { p.SetFTPPassword("not-the-password"); }, "FTP Error!",
         "There was an error connecting to the specified folder: "},
        {"missing folder", [](DorvaneProject& p) { p.SetFTPFolder("/nowhere/"); }, "FTP Error!",
         "There was an error connecting to the specified folder: "},
        {"bad port", [](DorvaneProject& p) { p.SetFTPPort("twenty-one"); }, "FTP Error!",
         "There was an error connecting to the specified folder: "},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.what);
        DorvaneProject p;
        Configure(p, server, "/");
        k.change(p);
        FtpCollector c(p, Env(), ftp);
        auto refusal = c.Start();
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->title, k.title);
        EXPECT_EQ(refusal->severity,
                  refusal->title == std::string("FTP Error!") ? MessageSeverity::Error : MessageSeverity::Warning);
        EXPECT_EQ(refusal->text.English().rfind(k.textStart, 0), 0u) << refusal->text;
        EXPECT_EQ(refusal->text.English().find("not-the-password"), std::string::npos);
        if (refusal->title == std::string("FTP Error!")) {
            EXPECT_NE(refusal->text.English().find("\r\nPlease check your FTP settings and try again!"),
                      std::string::npos);
        }
        EXPECT_TRUE(c.GetReport().Empty()); // no report started
        EXPECT_TRUE(p.LastReport().empty());
    }
    DorvaneProject p;
    // For a project with nothing set, the folder line shows "(Unspecified) " in place of the
    // "(host) folder" form seen in the first test's report.
    EXPECT_EQ(FtpFolderBoxText(p), "(Unspecified) ");
}

// Both a and b appear in the root listing, but by the time the walk reaches b it is gone. That one
// failure goes to the handler with the collector's error text, is kept in Errors as well, and the
// walk goes on to c.html.
TEST(FtpCollectorTest, VanishedFolderIsReportedAndTheWalkGoesOn) {
    TempDir root;
    WriteFile(root / "a/1.html", "1");
    WriteFile(root / "b/2.html", "2");
    WriteFile(root / "c.html", "3");
    FtpTestServer::Options opt;
    opt.vanish = {"/a:b"}; // entering a deletes its sibling b
    FtpTestServer server(root.path(), opt);
    DorvaneProject p;
    Configure(p, server, "/");
    FtpClient ftp;
    FtpCollector c(p, Env(), ftp);
    std::vector<UserText> shown;
    // Every error passed here must also be kept by Errors, as the last check compares the two
    // lists.
    c.SetErrorHandler([&](const UserText& text) { shown.push_back(text); });
    ASSERT_FALSE(c.Start());
    RunToEnd(c);
    EXPECT_EQ(Urls(p.SiteMap()),
              (std::vector<std::string>{"http://example.org/site/a/1.html", "http://example.org/site/c.html"}));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].English().rfind("There was an error while collecting data from your FTP Server:\r\n", 0), 0u);
    EXPECT_EQ(c.Errors(), shown);
}

// With one item a step, the first step takes only a.html. After the stop, folder b is never
// entered, yet c.html, already in the root listing, is still admitted.
TEST(FtpCollectorTest, StopEndsListingButFinishesListedFiles) {
    TempDir root;
    WriteFile(root / "a.html", "1");
    WriteFile(root / "b/2.html", "2");
    WriteFile(root / "c.html", "3");
    FtpTestServer server(root.path());
    DorvaneProject p;
    Configure(p, server, "/");
    FtpClient ftp;
    FtpCollector c(p, Env(), ftp);
    ASSERT_FALSE(c.Start());
    EXPECT_FALSE(c.Step(StepBudget::Items(1))); // a.html
    c.RequestStop();
    RunToEnd(c);
    EXPECT_EQ(Urls(p.SiteMap()),
              (std::vector<std::string>{"http://example.org/site/a.html", "http://example.org/site/c.html"}));
    EXPECT_NE(c.GetReport().PlainText().find("Collection Stopped by User!"), std::string::npos);
}

// A link from a folder back to its parent must not send the walk round
// forever: a folder the server identifies as one being walked is not
// entered again.
TEST(FtpCollectorTest, LinkLoopsEnd) {
    // sub/loop points back at the root, so a walk that followed it freely would go sub, loop, sub,
    // loop without end.
    TempDir root;
    WriteFile(root / "a.html", "a");
    WriteFile(root / "sub/b.html", "b");
    std::filesystem::create_directory_symlink("..", root / "sub/loop");
    FtpTestServer server(root.path());
    DorvaneProject p;
    Configure(p, server, "/");
    FtpClient ftp;
    FtpCollector c(p, Env(), ftp);
    ASSERT_FALSE(c.Start());
    RunToEnd(c);
    // No URL passes through the link twice.
    for (const auto& url : Urls(p.SiteMap())) EXPECT_EQ(url.find("loop/sub/loop"), std::string::npos) << url;
    // At most a.html and sub/b.html, plus the same two once more if the walk enters the link a
    // single time.
    EXPECT_LE(p.SiteMap().Count(), 4);
}

// SFTP listings carry "." and ".." as folders; they are passed over.
TEST(FtpCollectorTest, SftpFolderWalk) {
    // Skips rather than fails where no SFTP server can be started.
    test::SftpTestServer server;
    if (!server.Available()) GTEST_SKIP() << "no SFTP server here: " << server.whyNot();
    TempDir root;
    WriteFile(root / "site/index.html", "i");
    WriteFile(root / "site/sub/page.html", "p");
    DorvaneProject p;
    p.SetFTPHost("sftp://127.0.0.1");
    p.SetFTPPort(std::to_string(server.port()));
    p.SetFTPUser(server.user());
    p.SetFTPFolder(root.path().string() + "/site/");
    p.SetFTPURLPrefix("https://example.org/");
    FtpClient ftp;
    ftp.settings().sshPrivateKeyFile = server.privateKey().string();
    ftp.settings().sshPublicKeyFile = server.publicKey().string();
    ftp.settings().sshKnownHostsFile = server.knownHosts().string();
    FtpCollector c(p, Env(), ftp);
    ASSERT_FALSE(c.Start());
    RunToEnd(c);
    auto urls = Urls(p.SiteMap());
    std::sort(urls.begin(), urls.end());
    // index.html maps to the prefix itself, and nothing comes from the . or .. entries.
    EXPECT_EQ(urls, (std::vector<std::string>{"https://example.org/", "https://example.org/sub/page.html"}));
    EXPECT_TRUE(c.Errors().empty());
}

} // namespace
} // namespace varnolt
