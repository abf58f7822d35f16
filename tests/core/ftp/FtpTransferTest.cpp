/*
 * Tests uploads of local files to an FTP folder with FtpUpload and the '?'-separated list it
 * takes, then FtpHostSession's connection test and folder browsing, all against a local FTP test
 * server. Upload steps an FtpUpload one item at a time and can request a stop part way. The
 * session tests walk folders by index and turn the label of the folder reached into project
 * settings.
 */
#include <gtest/gtest.h>

#include "FtpTestServer.h"
#include "TestPaths.h"
#include "ftp/FtpHostSession.h"
#include "ftp/FtpUpload.h"

namespace varnolt {
namespace {

using test::FtpTestServer;
using test::TempDir;
using test::WriteFile;

// Runs an upload one file a step to its end; a stop is asked for after
// `stopAfter` steps.
struct UploadRun {
    // stored is how many files reached the server; steps counts every Step call, including the
    // last one that reports the end, and stays 0 when Start refuses.
    bool ok;
    UserMessage message;
    std::size_t stored;
    std::size_t steps = 0;
};
// The counter starts at 1 and grows after each Step that is not the end, so it equals the number
// of Step calls. With stopAfter 1, the first step stores a file, the stop is requested, and the
// second step ends the upload.
UploadRun Upload(FtpClient& ftp, const FtpAccount& account, const std::string& folder, const std::string& list,
                 std::size_t stopAfter = 1000) {
    FtpUpload upload(ftp, account, folder, list);
    if (auto refusal = upload.Start()) return {false, *refusal, upload.Stored()};
    std::size_t steps = 1;
    for (; !upload.Step(StepBudget::Items(1)); ++steps) {
        if (steps == stopAfter) upload.RequestStop();
    }
    return {upload.Succeeded(), upload.Outcome(), upload.Stored(), steps};
}

FtpHostFields Fields(const FtpTestServer& server) {
    return {"127.0.0.1", std::to_string(server.port()), server.options().user, server.options().password, true};
}

// Pieces are split on '?' and none is dropped: a trailing '?' leaves an empty last piece, and
// empty input gives one empty piece.
TEST(FtpUploadTest, SplitKeepsEveryPiece) {
    EXPECT_EQ(SplitUploadList("/a/x.xml?/b/y.txt?"), (std::vector<std::string>{"/a/x.xml", "/b/y.txt", ""}));
    EXPECT_EQ(SplitUploadList(""), (std::vector<std::string>{""}));
}

TEST(FtpUploadTest, StoresEachFileUnderItsNameInOrder) {
    TempDir root, local;
    std::filesystem::create_directories(root / "www");
    WriteFile(root / "www/sitemap.xml", "old");
    WriteFile(local / "out/sitemap.xml", "<index/>");
    WriteFile(local / "out/parts/sitemap1.xml", "<part/>");
    FtpTestServer::Options opt;
    opt.commandLog = root / "commands.log"; // outside the served folder www
    FtpTestServer server(root.path(), opt);
    // The list has a piece of spaces in the middle and an empty piece at the end; since two files
    // are stored in two steps, neither piece stores anything or takes a step.
    std::string list =
        (local / "out/sitemap.xml").string() + "?   ?" + (local / "out/parts/sitemap1.xml").string() + "?";
    FtpClient ftp;
    ftp.SetPassive(true);
    FtpAccount account{"127.0.0.1", std::to_string(server.port()), opt.user, opt.password};
    auto r = Upload(ftp, account, "/www/", list);
    EXPECT_TRUE(r.ok) << r.message.text;
    EXPECT_EQ(r.message.title, "Upload Complete!");
    EXPECT_EQ(r.message.text, "Upload Completed Successfully!");
    EXPECT_EQ(r.stored, 2u);
    EXPECT_EQ(r.steps, 2u); // one file a step
    // Files are stored under their own names in the target folder: the old sitemap.xml is
    // replaced, and parts/ is not recreated on the server.
    EXPECT_EQ(test::ReadFile(root / "www/sitemap.xml"), "<index/>");
    EXPECT_EQ(test::ReadFile(root / "www/sitemap1.xml"), "<part/>");
    // Index first, then the part.
    std::string log = test::ReadFile(opt.commandLog);
    EXPECT_LT(log.find("STOR"), log.rfind("STOR"));

    // A stop after the first file keeps it and stores no more.
    std::filesystem::remove(root / "www/sitemap1.xml");
    WriteFile(local / "out/sitemap.xml", "<index2/>");
    FtpClient again;
    again.SetPassive(true);
    // Stops after one step: the new index is stored, and the part, removed from the server above,
    // is not stored again.
    r = Upload(again, account, "/www/", list, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message.text, "Upload Stopped by User!");
    EXPECT_EQ(r.stored, 1u);
    EXPECT_EQ(test::ReadFile(root / "www/sitemap.xml"), "<index2/>");
    EXPECT_FALSE(std::filesystem::exists(root / "www/sitemap1.xml"));
}

// Each case must fail with an error whose text starts "FTP Upload Error - " and ends in '!', never
// show the password, and keep only what was stored before the failure. In the missing-local-file
// case, one.xml is stored, gone.xml fails and two.xml is never tried, as the checks after the loop
// show.
TEST(FtpUploadTest, FailuresEndTheUploadKeepingWhatWasStored) {
    TempDir root, local;
    std::filesystem::create_directories(root / "locked");
    std::filesystem::create_directories(root / "open");
    WriteFile(local / "one.xml", "1");
    WriteFile(local / "two.xml", "2");
    FtpTestServer::Options opt;
    opt.readOnly = {"locked"};
    FtpTestServer server(root.path(), opt);
    FtpAccount good{"127.0.0.1", std::to_string(server.port()), opt.user, opt.password};
    struct Case {
        const char* what;
        FtpAccount account;
        std::string folder;
        std::string list;
        std::size_t stored;
    } cases[] = {
        {"read-only folder", good, "/locked/", (local / "one.xml").string() + "?", 0},
        {"missing local file", good, "/open/",
         (local / "one.xml").string() + "?" + (local / "gone.xml").string() + "?" + (local / "two.xml").string(), 1},
        {"missing folder", good, "/nowhere/", (local / "one.xml").string(), 0},
        {"wrong password",
         {good.server, good.port, good.user, "wrong-pass-42"},
         "/open/",
         (local / "one.xml").string(),
         0},
        {"port text", {good.server, "port", good.user, good.password}, "/open/", (local / "one.xml").string(), 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        FtpClient ftp;
        ftp.SetPassive(true);
        auto r = Upload(ftp, c.account, c.folder, c.list);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message.title, "FTP Error!");
        EXPECT_EQ(r.message.severity, MessageSeverity::Error);
        EXPECT_EQ(r.message.text.English().rfind("FTP Upload Error - ", 0), 0u) << r.message.text;
        EXPECT_EQ(r.message.text.English().back(), '!');
        EXPECT_EQ(r.message.text.English().find("wrong-pass-42"), std::string::npos);
        EXPECT_EQ(r.stored, c.stored);
    }
    EXPECT_TRUE(std::filesystem::exists(root / "open/one.xml")); // stored before the error
    EXPECT_FALSE(std::filesystem::exists(root / "open/two.xml"));
    EXPECT_FALSE(std::filesystem::exists(root / "locked/one.xml"));
}

// A good login closes the connection when done. A bad password fails with a text that does not
// repeat it, and a port that is not a number also fails.
TEST(FtpHostSessionTest, TestConnectionMessages) {
    TempDir root;
    FtpTestServer server(root.path());
    FtpClient ftp;
    FtpHostSession session(ftp);
    auto ok = session.TestConnection(Fields(server));
    EXPECT_TRUE(ok.ok);
    EXPECT_EQ(ok.title, "FTP Test OK!");
    EXPECT_EQ(ok.text, "FTP login succesful!  Your settings appear to be correct!");
    EXPECT_FALSE(ftp.LoggedIn()); // closed after the test
    auto f = Fields(server);
    f.password = "bad-secret-99";
    auto bad = session.TestConnection(f);
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.title, "FTP Test Failed!");
    EXPECT_EQ(bad.text.English().rfind("FTP login error!  ", 0), 0u);
    EXPECT_EQ(bad.text.English().find("bad-secret-99"), std::string::npos);
    f = Fields(server);
    f.port = "abc";
    EXPECT_FALSE(session.TestConnection(f).ok);
}

// Entries list only folders, the first being "Up A Folder" with an empty path; each other path is
// the current folder plus '/' plus the name. Picking index 2 goes into www, then into empty, where
// only the up entry is left. Pick(-1) succeeds and stays put, and Pick(0) goes up.
TEST(FtpHostSessionTest, BrowseFoldersAndUseCurrentFolder) {
    TempDir root;
    WriteFile(root / "www/page.html", "p");
    WriteFile(root / "www/docs/d.html", "d");
    WriteFile(root / "www/empty/.keep", "");
    WriteFile(root / "other/o.html", "o");
    FtpTestServer server(root.path());
    FtpClient ftp;
    FtpHostSession session(ftp);
    auto fields = Fields(server);

    ASSERT_TRUE(session.SelectFolder(fields, "").ok);
    EXPECT_EQ(session.Label(), "Current Folder: /");
    ASSERT_EQ(session.Entries().size(), 3u);
    EXPECT_EQ(session.Entries()[0].text, "Up A Folder");
    EXPECT_TRUE(session.Entries()[0].path.empty());
    EXPECT_EQ(session.Entries()[2].text, "www");
    EXPECT_EQ(session.Entries()[2].path, "//www"); // root "/" + "/" + name

    ASSERT_TRUE(session.Pick(2).ok);
    EXPECT_EQ(session.Label(), "Current Folder: /www");
    ASSERT_EQ(session.Entries().size(), 3u); // files are not shown
    EXPECT_EQ(session.Entries()[1].path, "/www/docs");
    ASSERT_TRUE(session.Pick(2).ok); // empty
    EXPECT_EQ(session.Entries().size(), 1u);
    EXPECT_TRUE(session.Pick(-1).ok);
    EXPECT_EQ(session.Label(), "Current Folder: /www/empty");
    ASSERT_TRUE(session.Pick(0).ok);
    EXPECT_EQ(session.Label(), "Current Folder: /www");

    DorvaneProject p;
    // Takes the folder from the label text and adds a trailing slash, copies host, port and
    // passive mode from the fields, and marks the project dirty; the root stays a single slash.
    FtpHostSession::UseCurrentFolder(p, fields, session.Label());
    EXPECT_EQ(p.FTPFolder(), "/www/");
    EXPECT_EQ(p.FTPHost(), "127.0.0.1");
    EXPECT_EQ(p.FTPPort(), fields.port);
    EXPECT_TRUE(p.FTPPASV());
    EXPECT_TRUE(p.Dirty());
    FtpHostSession::UseCurrentFolder(p, fields, "Current Folder: /");
    EXPECT_EQ(p.FTPFolder(), "/");

    // The stored folder is where a later browse starts; a wrong password fails.
    ASSERT_TRUE(session.SelectFolder(fields, "/www/docs/").ok);
    EXPECT_EQ(session.Label(), "Current Folder: /www/docs");
    // With a wrong password, the browse fails with its own title and a text telling the user to
    // test the settings first.
    fields.password = "nope-nope";
    auto failed = session.SelectFolder(fields, "");
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.title, "FTP Failed!");
    EXPECT_EQ(failed.text.English().rfind(
                  "FTP Error!  Please verify your settings using test prior to browsing for a folder:  ", 0),
              0u);
}

} // namespace
} // namespace varnolt
