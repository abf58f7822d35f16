/*
 * Tests LocalCollector and the walk helpers ListSubfolders and ListFiles over temporary folders.
 * They cover listing order, symbolic links, links leading out of the folder, admission rules, the
 * mapping of file paths onto the URL prefix, fields read from each file, start checks, stopping,
 * odd file names through the project file and a real nginx server, paths longer than the system
 * allows, independence from step size, and a stop requested from another thread. LocalFixture
 * points a fresh project at a TempDir under a fixed prefix. Collect calls Start and then steps
 * three items at a time until Step reports the end.
 */
#include "collect/LocalCollector.h"
#include "collect/ReportTexts.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "CollectTestSupport.h"
#include "NginxServer.h"
#include "TestPaths.h"
#include "generate/TextSitemapWriter.h"
#include "generate/XmlSitemapWriter.h"
#include "net/HttpClient.h"
#include "project/ProjectFile.h"

namespace varnolt {
namespace {

namespace fs = std::filesystem;
using test::FakeEnvironment;
using test::TempDir;
using test::WriteFile;

// Keywords and description default to "k" and "d"; the trailing CRLF counts toward PageSize.
std::string Page(const std::string& title, const std::string& keywords = "k", const std::string& description = "d") {
    return "<html><head><title>" + title + "</title><meta name=\"keywords\" content=\"" + keywords +
           "\"><meta name=\"description\" content=\"" + description + "\"></head><body></body></html>\r\n";
}

// The expected listings name paths below the root written with a trailing slash.
std::string Slash(const fs::path& p) { return p.string() + "/"; }

// Polls every 5 ms, at most 20 s; true once the condition held.
template <typename Condition>
bool WaitUntil(Condition condition) {
    // The condition is tested before the first sleep, so a condition that already holds returns at
    // once; once the deadline passes the function returns false without testing again.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

struct LocalFixture {
    TempDir dir;
    DorvaneProject project;
    FakeEnvironment fake;

    LocalFixture() {
        project.SetLocalFolder(dir.path().string());
        project.SetLocalURLPrefix("http://example.com/");
    }

    // Runs a whole collection and returns the project's URLs in order.
    std::vector<std::string> Collect(LocalCollector& collector) {
        EXPECT_FALSE(collector.Start().has_value());
        // No guard: a run that never ends hangs this loop.
        while (!collector.Step(StepBudget::Items(3))) {}
        std::vector<std::string> urls;
        for (const auto& item : project.SiteMap().All()) urls.emplace_back(item->URL());
        return urls;
    }
};

TEST(LocalCollectorTest, WalkListsOwnFilesThenEachLevelOfABranch) {
    TempDir dir;
    const auto root = dir.path();
    for (const char* f : {"z.html", "a.html", ".hidden.html", "b1/x.html", "b1/c1/y.html", "b1/c2/q.html",
                          "b1/c1/d/e.html", "b2/w.html", "b2/c3/v.html"})
        WriteFile(root / f, "x");
    const std::string r = Slash(root);
    // Top-level folders come first, then each top branch level by level: b1's c1, c2 and c1/d
    // before b2's c3.
    EXPECT_EQ(ListSubfolders(r),
              (std::vector<std::string>{r + "b1", r + "b2", r + "b1/c1", r + "b1/c2", r + "b1/c1/d", r + "b2/c3"}));
    // Root files sorted by name, dotfiles included, then the files of each folder in the
    // ListSubfolders order.
    EXPECT_EQ(
        ListFiles(root.string(), true),
        (std::vector<std::string>{r + ".hidden.html", r + "a.html", r + "z.html", r + "b1/x.html", r + "b2/w.html",
                                  r + "b1/c1/y.html", r + "b1/c2/q.html", r + "b1/c1/d/e.html", r + "b2/c3/v.html"}));
    EXPECT_EQ(ListFiles(root.string(), false),
              (std::vector<std::string>{r + ".hidden.html", r + "a.html", r + "z.html"}));
}

TEST(LocalCollectorTest, LinksToAncestorsAndOddEntriesNeitherHangNorStopTheWalk) {
    TempDir dir;
    const auto root = dir.path();
    WriteFile(root / "a.html", "x");
    WriteFile(root / "sub/b.html", "x");
    // Neither this loop nor the folder seen twice may be walked again.
    fs::create_directory_symlink(root, root / "sub/up");        // loop to the top
    fs::create_directory_symlink(root / "sub", root / "again"); // a folder seen twice
    fs::create_symlink(root / "missing.html", root / "dangling.html");
    fs::create_symlink(root / "a.html", root / "alias.html"); // link to a file: a file
    ASSERT_EQ(::mkfifo((root / "pipe.html").c_str(), 0644), 0);
    const std::string r = Slash(root);
    // The sub folder is reached once, under the name again that sorts first; the loop, the
    // dangling link and the FIFO are all left out.
    EXPECT_EQ(ListSubfolders(r), (std::vector<std::string>{r + "again"}));
    EXPECT_EQ(ListFiles(r, true), (std::vector<std::string>{r + "a.html", r + "alias.html", r + "again/b.html"}));
}

// A link to a file or folder outside the chosen folder (/etc/passwd, say)
// is no page of the site unless the project says to follow such links;
// links that stay inside are followed either way.
TEST(LocalCollectorTest, LinksLeadingOutOfTheFolderAreLeftOutUnlessFollowed) {
    LocalFixture fx;
    // The site is a subfolder of the temporary folder, so elsewhere can lie outside it.
    const fs::path site = fx.dir / "site";
    const fs::path outside = fx.dir / "elsewhere";
    WriteFile(site / "a.html", Page("A"));
    WriteFile(outside / "passwd", "root:x:0:0:root:/root:/bin/bash\n");
    WriteFile(outside / "docs/secret.html", Page("Secret"));
    fs::create_symlink(outside / "passwd", site / "passwd.html");
    fs::create_directory_symlink(outside / "docs", site / "docs");
    fs::create_symlink(site / "a.html", site / "same.html"); // inside: followed
    fs::create_symlink("../elsewhere/passwd", site / "relative.html");
    const std::string r = Slash(site);
    struct Case {
        bool follow;
        std::vector<std::string> urls;
        std::string reportLine; // empty: no such section
    };
    for (const Case& c : {
             // Without following, three links lead out (passwd.html, docs and relative.html, the
             // last given by a relative target) and only the two files inside are listed.
             Case{false,
                  {"http://example.com/a.html", "http://example.com/same.html"},
                  "3 links lead out of the folder (not followed):"},
             Case{true,
                  {"http://example.com/a.html", "http://example.com/passwd.html", "http://example.com/relative.html",
                   "http://example.com/same.html", "http://example.com/docs/secret.html"},
                  ""},
         }) {
        SCOPED_TRACE(c.follow);
        std::vector<std::string> outsideLinks;
        FolderWalk walk;
        walk.followOutsideLinks = c.follow;
        // ListFiles writes the links it did not follow into this vector.
        walk.outsideLinks = &outsideLinks;
        const auto files = ListFiles(r, true, walk);
        EXPECT_EQ(outsideLinks.size(), c.follow ? 0u : 3u);

        DorvaneProject& project = fx.project;
        // One fixture serves both cases, so the site map is emptied first.
        project.SiteMap().RemoveAll();
        project.SetLocalFolder(site.string());
        project.SetLocalFollowLinks(c.follow);
        LocalCollector collector(project, fx.fake.Make());
        EXPECT_EQ(fx.Collect(collector), c.urls);
        const std::string report = collector.GetReport().PlainText();
        if (c.reportLine.empty()) {
            EXPECT_EQ(report.find("lead out of the folder"), std::string::npos);
        } else {
            EXPECT_NE(report.find(c.reportLine + "\r\n"), std::string::npos) << report;
            EXPECT_NE(report.find(r + "passwd.html\r\n"), std::string::npos);
            EXPECT_NE(report.find(r + "docs\r\n"), std::string::npos);
        }
    }
}

TEST(LocalCollectorTest, AdmissionRulesAndURLMapping) {
    LocalFixture fx;
    const auto root = fx.dir.path();
    // The 19-character prefix plus the 43 characters of the long path gives 62, over this limit of
    // 50.
    fx.project.SetLocalMaxURLLength("50");
    // The blank line between the two patterns is dropped.
    fx.project.SetIgnoreURLs("*secret*\r\n  \r\n*.PHP*sid=*");
    for (const char* f :
         {"index.html", "sub/Default.HTM", "sub/page.html", "sub/default.aspx", "secret/a.html", "notes.md", "IMG.JPG",
          "docs/Report.PDF", "a/very/long/path/name/that/is/too/long.html", "x/index.html"})
        WriteFile(root / f, Page("t"));
    LocalCollector collector(fx.project, fx.fake.Make());
    const auto urls = fx.Collect(collector);
    EXPECT_EQ(urls, (std::vector<std::string>{"http://example.com/", "http://example.com/docs/Report.PDF",
                                              "http://example.com/sub/", "http://example.com/sub/default.aspx",
                                              "http://example.com/sub/page.html", "http://example.com/x/"}));
    const auto& n = collector.Counters();
    EXPECT_EQ(n.admitted, 6);
    // Only the pattern match counts as ignored; extension and length refusals do not.
    EXPECT_EQ(n.ignored, 1);
    EXPECT_EQ(n.newURLs, 6);
}

TEST(LocalCollectorTest, LengthIsTakenAfterTheDefaultDocumentIsRemoved) {
    LocalFixture fx;
    // prefix (19) + "abcdefghij/" (11) = 30 characters once index.html is gone.
    fx.project.SetLocalMaxURLLength("30");
    WriteFile(fx.dir / "abcdefghij/index.html", Page("t"));
    WriteFile(fx.dir / "abcdefghi/ab.html", Page("t")); // 19 + 17 = 36: refused
    WriteFile(fx.dir / "abcdefgh/abc.htm", Page("t"));  // 19 + 16 = 35: refused
    WriteFile(fx.dir / "abcd/abcdef.htm", Page("t"));   // 19 + 15 = 34: refused
    WriteFile(fx.dir / "abcdefg.html", Page("t"));      // 19 + 12 = 31: refused
    WriteFile(fx.dir / "abcdef.html", Page("t"));       // 19 + 11 = 30: admitted
    LocalCollector collector(fx.project, fx.fake.Make());
    EXPECT_EQ(fx.Collect(collector),
              (std::vector<std::string>{"http://example.com/abcdef.html", "http://example.com/abcdefghij/"}));
    // Length refusals are not counted as ignored either.
    EXPECT_EQ(collector.Counters().ignored, 0);
}

TEST(LocalCollectorTest, ItemFieldsComeFromTheFile) {
    for (const bool setLastMod : {true, false}) {
        LocalFixture fx;
        fx.project.SetLocalSetLastMod(setLastMod);
        fx.project.SetLocalUpdateFreq("Monthly");
        // Windows-1252 bytes: the e acute is one character.
        const std::string text = Page("Caf\xE9", "a, b", "About us");
        WriteFile(fx.dir / "about.html", text);
        struct utimbuf times {};
        // The collector reads this time back when SetLastMod is on.
        times.actime = times.modtime = 1136116800; // 2006-01-01 12:00 UTC
        ASSERT_EQ(::utime((fx.dir / "about.html").c_str(), &times), 0);
        WriteFile(fx.dir / "empty.txt", "");
        LocalCollector collector(fx.project, fx.fake.Make());
        fx.Collect(collector);
        ASSERT_EQ(fx.project.SiteMap().Count(), 2);
        // Items are numbered from 1, in walk order: about.html before empty.txt.
        const auto item = fx.project.SiteMap().Items(1);
        EXPECT_EQ(item->URL(), "http://example.com/about.html");
        EXPECT_EQ(item->Title(), "Caf\xC3\xA9");
        EXPECT_EQ(item->Keywords(), "a, b");
        EXPECT_EQ(item->Description(), "About us");
        EXPECT_EQ(item->ChangeFreq(), "Monthly");
        EXPECT_EQ(item->LinkFoundOn(), "Local Folder Scan");
        EXPECT_EQ(item->PageSize(), static_cast<std::int32_t>(text.size()));
        // Without SetLastMod the date comes from the fake environment's day.
        EXPECT_EQ(item->LastMod(), setLastMod ? "2006-01-01" : "2026-12-13");
        // Local items get priority 0.
        EXPECT_EQ(item->Priority(), 0);
        const auto empty = fx.project.SiteMap().Items(2);
        EXPECT_EQ(empty->PageSize(), 0);
        // empty.txt has no title, so it is counted and listed, with CRLF after its URL.
        EXPECT_EQ(collector.Counters().missingTitle, 1);
        EXPECT_EQ(collector.MissingTitles(), "http://example.com/empty.txt\r\n");
    }
}

TEST(LocalCollectorTest, StartChecksAndPrefixMending) {
    struct Case {
        std::string folder;
        std::string prefix;
        std::string error; // empty: starts
        std::string mended;
    };
    for (const Case& c :
         {Case{"   ", "http://example.com/", kLocalNoFolder.source, ""},
          Case{"/srv", "http://", kLocalShortPrefix.source, ""}, Case{"/srv", "https://", kLocalShortPrefix.source, ""},
          Case{"/srv", "http://a", kLocalShortPrefix.source, ""}, Case{"/srv", "http://ab", "", "http://ab/"},
          Case{"/srv", "http://example.com\\site", "", "http://example.com/site/"}}) {
        DorvaneProject project;
        FakeEnvironment fake;
        project.SetLocalFolder(c.folder);
        project.SetLocalURLPrefix(c.prefix);
        LocalCollector collector(project, fake.Make());
        const auto error = collector.Start();
        if (c.error.empty()) {
            EXPECT_FALSE(error.has_value()) << c.prefix;
            EXPECT_EQ(project.LocalURLPrefix(), c.mended);
        } else {
            ASSERT_TRUE(error.has_value()) << c.prefix;
            EXPECT_EQ(error->text, c.error);
            EXPECT_EQ(error->title, "Input Required!");
            EXPECT_EQ(error->severity, MessageSeverity::Warning);
            // A refused Start writes nothing to the report.
            EXPECT_TRUE(collector.GetReport().Empty());
        }
    }
}

TEST(LocalCollectorTest, VanishedFilesAreSkippedAndUnreadableFoldersGiveNothing) {
    LocalFixture fx;
    WriteFile(fx.dir / "a.html", Page("A"));
    WriteFile(fx.dir / "gone.html", Page("G"));
    WriteFile(fx.dir / "sub/b.html", Page("B"));
    LocalCollector collector(fx.project, fx.fake.Make());
    ASSERT_FALSE(collector.Start().has_value());
    // The list of paths is fixed at Start, so removing files afterwards does not shrink it.
    ASSERT_EQ(collector.Paths().size(), 3u);
    // Removed between the listing and its turn: the run goes on without it.
    fs::remove(fx.dir / "gone.html");
    fs::remove_all(fx.dir / "sub");
    while (!collector.Step(StepBudget::Items(1))) {}
    ASSERT_EQ(fx.project.SiteMap().Count(), 1);
    EXPECT_EQ(fx.project.SiteMap().Items(1)->URL(), "http://example.com/a.html");

    // A folder that does not exist lists nothing; the run still reports.
    DorvaneProject project;
    project.SetLocalFolder((fx.dir / "nowhere").string());
    project.SetLocalURLPrefix("http://example.com/");
    LocalCollector none(project, fx.fake.Make());
    ASSERT_FALSE(none.Start().has_value());
    EXPECT_TRUE(none.Paths().empty());
    // With nothing listed, the first step ends the run and the summary is still written.
    EXPECT_TRUE(none.Step(StepBudget::Items(10)));
    EXPECT_NE(none.GetReport().PlainText().find("0 total pages were spidered!"), std::string::npos);
}

TEST(LocalCollectorTest, StopKeepsWhatWasCollectedAndSecondRunFindsDuplicates) {
    LocalFixture fx;
    for (int i = 0; i < 10; ++i) WriteFile(fx.dir / ("p" + std::to_string(i) + ".html"), Page("P"));
    LocalCollector collector(fx.project, fx.fake.Make());
    ASSERT_FALSE(collector.Start().has_value());
    // Four one-file steps... no: a single step with a budget of four files adds four items and the
    // run goes on.
    EXPECT_FALSE(collector.Step(StepBudget::Items(4)));
    collector.RequestStop();
    // After the stop, the next step ends the run without adding anything.
    EXPECT_TRUE(collector.Step(StepBudget::Items(4)));
    EXPECT_EQ(fx.project.SiteMap().Count(), 4);
    const std::string report = collector.GetReport().PlainText();
    EXPECT_NE(report.find("Collection Stopped by User!\r\n"), std::string::npos);
    EXPECT_NE(report.find("4 total pages were spidered!"), std::string::npos);

    // A second run into the same project finds the four earlier files as duplicates and adds the
    // other six.
    LocalCollector again(fx.project, fx.fake.Make());
    fx.Collect(again);
    EXPECT_EQ(fx.project.SiteMap().Count(), 10);
    EXPECT_EQ(again.Counters().duplicates, 4);
    EXPECT_EQ(again.Counters().newURLs, 6);
    EXPECT_NE(again.GetReport().PlainText().find("Starting in Local Folder: " + fx.dir.path().string() + "/\r\n"),
              std::string::npos);
}

// File names a URL cannot hold as they are, each with the URL text it must
// be collected under: the server serves the file at that address, and the
// text reads back unchanged from the project file.
struct OddName {
    // Name of the file as written to disk.
    std::string file;
    std::string url; // below the prefix
};
// The table is built once and shared by the tests and helpers below.
const std::vector<OddName>& OddNames() {
    static const std::vector<OddName> names = {
        {"two\nlines.html", "two%0Alines.html"},   {"cr\r.html", "cr%0D.html"},
        {"ctl\x01.html", "ctl%01.html"},           {"q?x=1.html", "q%3Fx=1.html"},
        {"hash#top.html", "hash%23top.html"},      {"%41.html", "%2541.html"},
        {"caf\xE9.html", "caf%E9.html"},           // Latin-1, as old sites have
        {"sub\xE4/page.html", "sub%E4/page.html"}, // in a folder name too
        {"back\\slash.html", "back%5Cslash.html"}, {"a b.html", "a%20b.html"},
        {"caf\xC3\xA9.html", "caf\xC3\xA9.html"}, // UTF-8 kept
    };
    return names;
}

// Each page's title is "page " and its position in OddNames().
void WriteOddNames(const fs::path& root) {
    for (std::size_t i = 0; i < OddNames().size(); ++i)
        WriteFile(root / OddNames()[i].file, Page("page " + std::to_string(i)));
}

// Returns OddNames().size() when no entry matches; callers treat that value as not found.
std::size_t OddNameIndex(std::string_view url, const std::string& prefix) {
    for (std::size_t i = 0; i < OddNames().size(); ++i)
        if (prefix + OddNames()[i].url == url) return i;
    return OddNames().size();
}

TEST(LocalCollectorTest, OddFileNamesGetURLsThatSurviveTheProjectFileAndRecollection) {
    LocalFixture fx;
    WriteOddNames(fx.dir.path());
    LocalCollector first(fx.project, fx.fake.Make());
    const auto urls = fx.Collect(first);
    std::vector<std::string> expected;
    for (const auto& n : OddNames()) expected.push_back("http://example.com/" + n.url);
    // Both lists are sorted because collection follows walk order, not table order.
    std::sort(expected.begin(), expected.end());
    auto sorted = urls;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, expected);

    // Saved and loaded, every URL comes back as it was.
    const std::string file = (fx.dir / "p.vlt").string();
    ASSERT_TRUE(SaveToXML(fx.project, file));
    DorvaneProject loaded;
    ASSERT_TRUE(LoadFromXML(loaded, file));
    std::vector<std::string> reloaded;
    for (const auto& item : loaded.SiteMap().All()) reloaded.emplace_back(item->URL());
    // Compared in order: loading keeps the site map order as well as the text.
    EXPECT_EQ(reloaded, urls);

    // A second collection into the loaded project finds every file again.
    loaded.SetLocalFolder(fx.dir.path().string());
    LocalCollector second(loaded, fx.fake.Make());
    ASSERT_FALSE(second.Start().has_value());
    while (!second.Step(StepBudget::Items(5))) {}
    // Every URL produced by the second walk matches one already loaded, so nothing is new.
    EXPECT_EQ(second.Counters().newURLs, 0);
    EXPECT_EQ(second.Counters().duplicates, static_cast<std::int64_t>(OddNames().size()));
    EXPECT_EQ(loaded.SiteMap().Count(), static_cast<std::int32_t>(OddNames().size()));

    // The text sitemap keeps one URL a line.
    const auto text = fx.dir / "urls.txt";
    WriteTextSitemap(loaded.SiteMap(), text.string());
    // One line per entry shows that no URL holds a raw line break.
    EXPECT_EQ(test::Lines(test::ReadFile(text)).size(), OddNames().size());
}

TEST(LocalCollectorTest, SitemapAddressesOfOddFileNamesAreServedByNginx) {
    TempDir site;
    WriteOddNames(site.path());
    test::NginxServer::Options options;
    options.root = site.path();
    test::NginxServer web(options);

    DorvaneProject project;
    project.SetLocalFolder(site.path().string());
    // The prefix is the server's root, so each collected URL is an address the server can answer.
    project.SetLocalURLPrefix(web.URL("/"));
    FakeEnvironment fake;
    LocalCollector collector(project, fake.Make());
    ASSERT_FALSE(collector.Start().has_value());
    while (!collector.Step(StepBudget::Items(5))) {}
    ASSERT_EQ(project.SiteMap().Count(), static_cast<std::int32_t>(OddNames().size()));

    TempDir out;
    XmlSitemapOptions xml;
    xml.masterPath = (out / "sitemap.xml").string();
    WriteXmlSitemap(project.SiteMap(), xml);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(xml.masterPath.c_str()));
    // The sitemap lists the items in site map order; each loc serves the
    // file its item was collected from.
    std::int32_t position = 0;
    for (const auto& url : doc.child("urlset").children("url")) {
        const std::string loc = url.child_value("loc");
        SCOPED_TRACE(loc);
        // position is incremented first because Items is numbered from 1; the item's URL tells
        // which file, and so which title, the loc should serve.
        const std::size_t index = OddNameIndex(project.SiteMap().Items(++position)->URL(), web.URL("/"));
        ASSERT_LT(index, OddNames().size());
        HttpClient client;
        client.SetURL(loc);
        std::string body;
        // A fetch that throws fails the expectation and leaves body empty, so the title check
        // below also fails.
        EXPECT_NO_THROW(body = client.Fetch());
        EXPECT_EQ(client.LastStatus(), 200);
        EXPECT_NE(body.find("<title>page " + std::to_string(index) + "</title>"), std::string::npos) << body;
    }
    // Every item has exactly one loc in the sitemap.
    EXPECT_EQ(position, project.SiteMap().Count());
}

// Makes `levels` nested folders of 250-character names below `root` (by
// descriptor, as no single path may name the deepest), with a page at the
// bottom, and removes them again.
class DeepTree {
public:
    DeepTree(const fs::path& root, int levels) : root_(root) {
        // Each level is created and opened relative to the previous descriptor, so no single path
        // string ever names the deep folders; level i is named by letter 'a' + i % 26.
        int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY);
        // The loop ends early if any open fails, leaving fd negative and ok_ false.
        for (int i = 0; i < levels && fd >= 0; ++i) {
            const std::string name(250, static_cast<char>('a' + i % 26));
            ::mkdirat(fd, name.c_str(), 0755);
            const int next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
            ::close(fd);
            fd = next;
        }
        // If a level could not be opened, ok_ stays false and no page is written.
        if (fd < 0) return;
        const int page = ::openat(fd, "deep.html", O_WRONLY | O_CREAT, 0644);
        ok_ = page >= 0;
        if (page >= 0) ::close(page);
        ::close(fd);
    }
    ~DeepTree() {
        const int fd = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY);
        // Removal starts at the top folder, named by 'a'.
        RemoveBelow(fd, std::string(250, 'a'));
        ::close(fd);
    }
    bool ok() const { return ok_; }

private:
    // Removes depth first by descriptor: deep.html first, then every possible child name from 'a'
    // to 'z', since the child's letter is not known here, and the folder itself last, once it is
    // empty.
    static void RemoveBelow(int parent, const std::string& name) {
        const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return;
        ::unlinkat(fd, "deep.html", 0);
        for (char c = 'a'; c <= 'z'; ++c) RemoveBelow(fd, std::string(250, c));
        ::close(fd);
        ::unlinkat(parent, name.c_str(), AT_REMOVEDIR);
    }

    fs::path root_;
    bool ok_ = false;
};

TEST(LocalCollectorTest, PathsTooLongForTheSystemAreReported) {
    LocalFixture fx;
    WriteFile(fx.dir / "a.html", Page("A"));
    // 20 levels of 251 characters each is about 5,000.
    DeepTree tree(fx.dir.path(), 20); // about 5,000 characters: over PATH_MAX
    ASSERT_TRUE(tree.ok());
    LocalCollector collector(fx.project, fx.fake.Make());
    // The deep page is left out while the rest of the run goes on.
    EXPECT_EQ(fx.Collect(collector), std::vector<std::string>{"http://example.com/a.html"});
    const std::string report = collector.GetReport().PlainText();
    const std::size_t section = report.find(report::kPathsTooLong.source);
    ASSERT_NE(section, std::string::npos) << report;
    // The first folder the system refused is listed, under the tree's top.
    EXPECT_NE(report.find((fx.dir / std::string(250, 'a')).string() + "/", section), std::string::npos);

    // Nothing too long: no such section.
    LocalFixture plain;
    WriteFile(plain.dir / "a.html", Page("A"));
    LocalCollector quiet(plain.project, plain.fake.Make());
    plain.Collect(quiet);
    EXPECT_EQ(quiet.GetReport().PlainText().find(report::kPathsTooLong.source), std::string::npos);
}

// What a finished run left: the site map's URLs, the counters and the report.
struct RunResult {
    std::vector<std::string> urls;
    std::vector<std::int64_t> counters;
    std::string report;
    std::string lastReport;
    // The defaulted comparison checks all four fields at once.
    bool operator==(const RunResult&) const = default;
};

RunResult ResultOf(const DorvaneProject& project, const CollectionRun& run) {
    RunResult r;
    for (const auto& item : project.SiteMap().All())
        r.urls.push_back(std::string(item->URL()) + " " + std::string(item->Title()));
    const RunCounters& n = run.Counters();
    // The order here fixes the order of the expected counter vector below.
    r.counters = {n.admitted,     n.newURLs,         n.duplicates,        n.ignored,
                  n.missingTitle, n.missingKeywords, n.missingDescription};
    r.report = run.GetReport().PlainText();
    r.lastReport = project.LastReport();
    return r;
}

TEST(LocalCollectorTest, OneFileAStepAndOneBigStepGiveTheSameRun) {
    TempDir dir;
    // 130 pages spread over folders s0 to s3; titles are empty where i % 3 == 0 and keywords are
    // empty where i % 5 == 0.
    for (int i = 0; i < 130; ++i)
        WriteFile(dir / ("s" + std::to_string(i % 4)) / ("p" + std::to_string(i) + ".html"),
                  Page(i % 3 ? "P" : "", i % 5 ? "k" : ""));
    WriteFile(dir / "secret/x.html", Page("S"));
    WriteFile(dir / "a.jpg", "x");
    RunResult results[2];
    std::size_t steps[2] = {0, 0};
    const StepBudget budgets[2] = {StepBudget::Items(1), StepBudget{}};
    for (int k = 0; k < 2; ++k) {
        DorvaneProject project;
        // The pre-existing item matches the file for i == 1, which lies in s1, so it becomes the
        // one duplicate.
        project.SiteMap().Add(test::MakeItem("http://example.com/s1/p1.html", "Old"));
        project.SetLocalFolder(dir.path().string());
        project.SetLocalURLPrefix("http://example.com/");
        project.SetIgnoreURLs("*secret*");
        FakeEnvironment fake;
        LocalCollector collector(project, fake.Make());
        ASSERT_FALSE(collector.Start().has_value());
        do {
            ++steps[k];
        } while (!collector.Step(budgets[k]) && steps[k] < 100000);
        EXPECT_TRUE(collector.Progress().finished);
        // done counts the 130 pages only; secret/x.html and a.jpg are not among them.
        EXPECT_EQ(collector.Progress().done, 130);
        results[k] = ResultOf(project, collector);
    }
    EXPECT_EQ(steps[1], 1u);
    EXPECT_GT(steps[0], 260u); // every file and every merged item a step
    // 129 new URLs plus the one duplicate; 44 multiples of 3 and 26 multiples of 5 in 0 to 129
    // give the missing titles and keywords; every page has a description.
    EXPECT_EQ(results[0].counters, (std::vector<std::int64_t>{130, 129, 1, 1, 44, 26, 0}));
    EXPECT_TRUE(results[0] == results[1]);
    EXPECT_EQ(results[0].report, results[1].report);
}

TEST(LocalCollectorTest, ARunOnAWorkerThreadStopsPromptlyWhenAskedFromAnother) {
    LocalFixture fx;
    for (int i = 0; i < 400; ++i) WriteFile(fx.dir / ("p" + std::to_string(i) + ".html"), Page("P"));
    // Each file takes a millisecond at least (the date is asked for), so
    // the stop comes long before the walk could end.
    fx.project.SetLocalSetLastMod(false);
    RunEnvironment env = fx.fake.Make();
    env.today = [] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return std::string("2026-12-13");
    };
    LocalCollector collector(fx.project, env);
    ASSERT_FALSE(collector.Start().has_value());
    // After Start all 400 files are queued and none is done.
    EXPECT_EQ(collector.Progress().queued, 400);
    std::atomic<bool> over{false};
    std::thread worker([&] {
        while (!collector.Step(StepBudget::Items(1))) {}
        over = true;
    });
    // Reads from this thread while the worker writes.
    std::int64_t seen = 0;
    const bool started = WaitUntil([&] {
        const ProgressSnapshot p = collector.Progress();
        EXPECT_GE(p.done, seen);
        // At every read, done and queued together account for all 400 files, and done never goes
        // back.
        EXPECT_EQ(p.done + p.queued, 400);
        EXPECT_EQ(p.collected, "URLs Collected So " + std::string(p.done ? "Far: " : "far: ") + std::to_string(p.done));
        seen = p.done;
        return p.done >= 20;
    });
    // Requested from this thread while the worker is still stepping.
    collector.RequestStop();
    const bool ended = WaitUntil([&] { return over.load(); });
    // Joined before any ASSERT can return, since a std::thread destroyed while still joinable ends
    // the program.
    worker.join();
    ASSERT_TRUE(started);
    ASSERT_TRUE(ended);
    const ProgressSnapshot last = collector.Progress();
    EXPECT_TRUE(last.finished);
    // Once the run has finished, it is no longer marked as stopping.
    EXPECT_FALSE(last.stopping);
    EXPECT_LT(last.done, 400);
    // Each file counted as done became one item.
    EXPECT_EQ(fx.project.SiteMap().Count(), last.done);
    EXPECT_NE(collector.GetReport().PlainText().find("Collection Stopped by User!\r\n"), std::string::npos);
}

} // namespace
} // namespace varnolt

namespace varnolt {
namespace {

TEST(LocalCollectorTest, CanonicalLinksOfTheFilesDecideWhatIsListed) {
    const auto canonical = [](const std::string& href) {
        return "<html><head><title>T</title><link rel=\"canonical\" href=\"" + href + "\"></head><body></body></html>";
    };
    struct Case {
        const char* file;
        std::string text;
        const char* url;
        bool listed;
    };
    // With canonical links respected: a.html and sub/c.html point elsewhere, the latter relative
    // to its own folder, and are left out; d.html points to another host and is kept but counted;
    // index.html and b.html point to themselves; e.html's link sits in the body and has no effect.
    const std::vector<Case> cases = {
        {"index.html", canonical("http://example.com/"), "http://example.com/", true},
        {"b.html", canonical("b.html"), "http://example.com/b.html", true},
        {"a.html", canonical("b.html"), "http://example.com/a.html", false},
        {"sub/c.html", canonical("../b.html"), "http://example.com/sub/c.html", false},
        {"d.html", canonical("https://other.example/d.html"), "http://example.com/d.html", true},
        {"e.html", "<html><head><title>E</title></head><body><link rel=canonical href=b.html></body></html>",
         "http://example.com/e.html", true},
    };
    for (const bool respect : {true, false}) {
        SCOPED_TRACE(respect ? "respected" : "not respected");
        LocalFixture fx;
        fx.project.SetRespectCanonical(respect);
        for (const Case& c : cases) WriteFile(fx.dir / c.file, c.text);
        LocalCollector collector(fx.project, fx.fake.Make());
        const auto urls = fx.Collect(collector);
        for (const Case& c : cases) {
            const bool listed = std::find(urls.begin(), urls.end(), c.url) != urls.end();
            // When canonical links are not respected, every file is listed.
            EXPECT_EQ(listed, c.listed || !respect) << c.file;
        }
        // All six files are admitted either way; the canonical check decides only what is listed.
        EXPECT_EQ(collector.Counters().admitted, 6);
        EXPECT_EQ(collector.Counters().canonicalElsewhere, respect ? 2 : 0);
        EXPECT_EQ(collector.Counters().canonicalOtherHost, respect ? 1 : 0);
        const std::string report = collector.GetReport().PlainText();
        EXPECT_EQ(report.find("2 items were left out for a canonical link to another page!") != std::string::npos,
                  respect);
        EXPECT_EQ(report.find("http://example.com/a.html\r\nCanonical: http://example.com/b.html\r\n") !=
                      std::string::npos,
                  respect);
        // Each page left out leaves one crawl note on the project.
        EXPECT_EQ(fx.project.CrawlNotes().size(), respect ? 2u : 0u);
    }
}

} // namespace
} // namespace varnolt
