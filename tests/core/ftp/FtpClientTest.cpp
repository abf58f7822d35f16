/*
 * Tests FtpClient against local test servers: first path, server and port parsing, then log-in,
 * folder browsing, listing and upload over FTP with or without MLSD, FTPS, active mode and SFTP,
 * with each failure thrown as FtpError. A client is set up through settings() and SetPassive, and
 * LogIn must succeed before List, Listing, SetCurrentFolder, UpOneFolder or StoreFile; after
 * Close, List throws. The stop tests attach a std::stop_token with SetStopToken. They check that a
 * stop ends a call blocked on a silent or frozen server within seconds and makes a later log-in
 * fail at once without connecting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <stop_token>

#include "FrozenProcesses.h"
#include "FtpTestServer.h"
#include "ScopedEnv.h"
#include "SftpTestServer.h"
#include "StallingServer.h"
#include "StopDuring.h"
#include "TestPaths.h"
#include "net/FtpClient.h"

namespace varnolt {
namespace {

using test::FtpTestServer;
using test::TempDir;
using test::WriteFile;

// Keeps the listing's order, so tests that compare the names unsorted also check that order.
std::vector<std::string> Names(const FtpListingPtr& listing) {
    std::vector<std::string> out;
    for (auto& e : *listing) out.push_back(e.name);
    return out;
}

// One top-level file, plus a www folder holding a file, a name with a space and a sub folder, so
// entering folders and handling such names can be checked.
void MakeTree(const TempDir& root) {
    WriteFile(root / "a.html", "aaaa");
    WriteFile(root / "www/index.html", "home");
    WriteFile(root / "www/my page.htm", "spaces");
    WriteFile(root / "www/sub/deep.html", "d");
}

TEST(FtpPathTest, NormalisesTheFolderTextsCallersBuild) {
    struct {
        const char* path;
        const char* base;
        const char* want;
    } cases[] = {
        {"/", "/x", "/"},       {"//www", "/", "/www"}, {"/www/", "/", "/www"},    {"www//sub/", "/a", "/a/www/sub"},
        {"/a/b/..", "/", "/a"}, {"/..", "/", "/"},      {"./c", "/a/b", "/a/b/c"}, {"", "/a", "/a"},
    };
    // A relative path is joined onto base and an absolute one ignores it. Doubled and trailing
    // slashes go, "." and ".." are resolved, ".." stops at the root, and an empty path gives base.
    for (auto& c : cases) EXPECT_EQ(NormaliseFtpPath(c.path, c.base), c.want) << c.path;
}

TEST(FtpPathTest, ServerTextsAndPorts) {
    // A bare host defaults to plain FTP; the scheme is matched without regard to case, and spaces,
    // a trailing slash, a user part and a path are all stripped from the host.
    EXPECT_EQ(ParseFtpServer("example.org").protocol, FtpProtocol::Ftp);
    EXPECT_EQ(ParseFtpServer(" ftp://example.org/ ").host, "example.org");
    EXPECT_EQ(ParseFtpServer("FTPS://example.org").protocol, FtpProtocol::FtpTls);
    auto sftp = ParseFtpServer("sftp://me@example.org/home");
    EXPECT_EQ(sftp.protocol, FtpProtocol::Sftp);
    EXPECT_EQ(sftp.host, "example.org");
    EXPECT_THROW(ParseFtpServer(""), FtpError);
    EXPECT_THROW(ParseFtpServer("ftp://"), FtpError);
    EXPECT_THROW(ParseFtpServer("exa mple.org"), FtpError);
    EXPECT_EQ(ParseFtpPort(" 2121 "), 2121);
    // A port must be digits only, from 1 to 65535, with surrounding spaces allowed; 0, 65536,
    // signs and trailing letters all throw.
    for (const char* bad : {"", "abc", "0", "65536", "21x", "-21"}) EXPECT_THROW(ParseFtpPort(bad), FtpError) << bad;
    // Every occurrence of the secret becomes four asterisks, whatever its length.
    EXPECT_EQ(ScrubSecret("bad pw hunter2 here hunter2", "hunter2"), "bad pw **** here ****");
}

// The parameter picks the server and mode: mlsd is the default server, list lacks MLSD so the
// client must read LIST replies, tls needs FTPS, and active turns passive mode off.
class FtpClientServers : public ::testing::TestWithParam<const char*> {};

// The same client operations against MLSD, LIST-only and TLS servers.
TEST_P(FtpClientServers, BrowseListAndStore) {
    TempDir root;
    MakeTree(root);
    FtpTestServer::Options opt;
    std::string kind = GetParam();
    opt.noMlsd = kind == "list";
    opt.tls = kind == "tls";
    FtpTestServer server(root.path(), opt);

    FtpClient ftp;
    ftp.settings().caFile = server.caFile().string();
    // Close before any log-in must not throw.
    ftp.Close(); // no connection yet: no error
    ftp.SetPassive(kind != "active");
    std::string host = std::string(opt.tls ? "ftps://" : "") + "127.0.0.1";
    ftp.LogIn(host, opt.user, opt.password, "", server.port());
    EXPECT_EQ(ftp.CurrentFolder(), "/");

    ftp.List();
    auto top = ftp.Listing();
    EXPECT_EQ(Names(top), (std::vector<std::string>{"a.html", "www"}));
    // Type "-" is a plain file and "d" a folder; size 4 is a.html's four bytes, and DateText is
    // ten characters long.
    EXPECT_EQ((*top)[0].type, "-");
    EXPECT_EQ((*top)[0].size, 4);
    EXPECT_EQ((*top)[0].DateText().size(), 10u);
    EXPECT_EQ((*top)[1].type, "d");

    // A path built as root + "/" + name, with a final "/", is entered.
    ftp.SetCurrentFolder("//www/");
    EXPECT_EQ(ftp.CurrentFolder(), "/www");
    ftp.List();
    EXPECT_EQ(Names(ftp.Listing()), (std::vector<std::string>{"index.html", "my page.htm", "sub"}));
    // The listing read first is untouched by the later one.
    EXPECT_EQ(Names(top), (std::vector<std::string>{"a.html", "www"}));

    ftp.SetCurrentFolder("sub");
    EXPECT_EQ(ftp.CurrentFolder(), "/www/sub");
    ftp.UpOneFolder();
    ftp.UpOneFolder();
    ftp.UpOneFolder(); // the root's parent is the root
    EXPECT_EQ(ftp.CurrentFolder(), "/");
    // A failed change of folder leaves the current folder as it was.
    EXPECT_THROW(ftp.SetCurrentFolder("/missing"), FtpError);
    EXPECT_EQ(ftp.CurrentFolder(), "/");

    // Store replaces a file of the same name; names with spaces work.
    TempDir local;
    WriteFile(local / "new name.xml", "<new/>");
    ftp.SetCurrentFolder("/www");
    ftp.StoreFile("index.html", (local / "new name.xml").string());
    ftp.StoreFile("new name.xml", (local / "new name.xml").string());
    EXPECT_EQ(test::ReadFile(root / "www/index.html"), "<new/>");
    EXPECT_EQ(test::ReadFile(root / "www/new name.xml"), "<new/>");
    // A local file that does not exist makes StoreFile throw.
    EXPECT_THROW(ftp.StoreFile("x.xml", (local / "absent.xml").string()), FtpError);

    // A second log-in on the logged-in object succeeds.
    ftp.LogIn(host, opt.user, opt.password, "", server.port());
    ftp.EndOfTest();
    ftp.Close();
    // After Close the client reports it is logged out and List throws.
    EXPECT_FALSE(ftp.LoggedIn());
    EXPECT_THROW(ftp.List(), FtpError);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FtpClientServers, ::testing::Values("mlsd", "list", "tls", "active"));

TEST(FtpClientTest, LogInFailuresCarryNoPassword) {
    TempDir root;
    FtpTestServer server(root.path());
    FtpClient ftp;
    try {
        ftp.LogIn("127.0.0.1", "tester", "wrong-password-123", "", server.port());
        FAIL() << "log-in with a wrong password succeeded";
    } catch (const FtpError& e) {
        std::string what = e.what();
        EXPECT_FALSE(what.empty());
        // The error text must not echo the password that was refused.
        EXPECT_EQ(what.find("wrong-password-123"), std::string::npos) << what;
    }
    EXPECT_FALSE(ftp.LoggedIn());
    // Nothing listens on a port that was just free.
    EXPECT_THROW(ftp.LogIn("127.0.0.1", "tester", "x", "", test::FreeLoopbackPort()), FtpError);
}

// Certificates are checked; folders work over the protected connection.
TEST(FtpClientTest, PasswordFromNetrc) {
    TempDir root;
    FtpTestServer server(root.path());
    // The netrc line names the loopback host, the user and the server's real password, so the
    // empty password given to LogIn is taken from this file.
    WriteFile(root / "netrc", "machine 127.0.0.1 login tester password " + server.options().password + "\n");
    FtpClient ftp;
    ftp.settings().useNetrc = true;
    ftp.settings().netrcFile = (root / "netrc").string();
    ftp.SetPassive(true);
    ftp.LogIn("127.0.0.1", "tester", "", "", server.port());
    ftp.List();
    // Without the netrc lookup the empty password is refused.
    FtpClient plain;
    plain.SetPassive(true);
    EXPECT_THROW(plain.LogIn("127.0.0.1", "tester", "", "", server.port()), FtpError);
}

TEST(FtpClientTest, TlsLogInChecksTheCertificate) {
    TempDir root;
    WriteFile(root / "www/a.html", "a");
    FtpTestServer::Options opt;
    opt.tls = true;
    FtpTestServer server(root.path(), opt);
    {
        FtpClient ftp;
        ftp.settings().caFile = server.caFile().string();
        ftp.SetPassive(true);
        ftp.LogIn("ftps://127.0.0.1", opt.user, opt.password, "", server.port());
        ftp.SetCurrentFolder("//www/");
        EXPECT_EQ(ftp.CurrentFolder(), "/www");
        EXPECT_THROW(ftp.SetCurrentFolder("/nope"), FtpError);
        // Logging in again on an FTPS client that is already logged in succeeds too.
        ftp.LogIn("ftps://127.0.0.1", opt.user, opt.password, "", server.port());
    }
    FtpClient ftp;
    // A CA file that does not exist leaves the server certificate unverifiable, so log-in throws.
    ftp.settings().caFile = (root / "no-such-ca.pem").string();
    ftp.SetPassive(true);
    EXPECT_THROW(ftp.LogIn("ftps://127.0.0.1", opt.user, opt.password, "", server.port()), FtpError);
    // Plain FTP to a server that requires TLS is refused too.
    FtpClient plain;
    plain.SetPassive(true);
    EXPECT_THROW(plain.LogIn("127.0.0.1", opt.user, opt.password, "", server.port()), FtpError);
}

TEST(FtpClientTest, StoreIntoReadOnlyFolderFails) {
    TempDir root;
    WriteFile(root / "locked/keep.html", "keep");
    FtpTestServer::Options opt;
    // The test server refuses writes under locked.
    opt.readOnly = {"locked"};
    FtpTestServer server(root.path(), opt);
    TempDir local;
    WriteFile(local / "up.xml", "x");
    FtpClient ftp;
    ftp.SetPassive(true);
    ftp.LogIn("127.0.0.1", opt.user, opt.password, "", server.port());
    ftp.SetCurrentFolder("/locked/");
    EXPECT_THROW(ftp.StoreFile("up.xml", (local / "up.xml").string()), FtpError);
    // A refused upload leaves no partial file behind.
    EXPECT_FALSE(std::filesystem::exists(root / "locked/up.xml"));
}

// A running test sshd, a folder tree to serve and a client with the keys.
class SftpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests are skipped, not failed, where no SFTP server can run.
        if (!server.Available()) GTEST_SKIP() << "no SFTP server here: " << server.whyNot();
        MakeTree(root);
        ftp.settings().sshPrivateKeyFile = server.privateKey().string();
        ftp.settings().sshPublicKeyFile = server.publicKey().string();
        // The key pair and known hosts point at the test server's files, so key log-in and host
        // checks use nothing from the user's home.
        ftp.settings().sshKnownHostsFile = server.knownHosts().string();
    }

    test::SftpTestServer server;
    TempDir root;
    FtpClient ftp;
};

TEST_F(SftpClientTest, BrowseListAndStore) {
    ftp.LogIn("sftp://127.0.0.1", server.user(), "", "", server.port());
    // SFTP folders are paths on the server's filesystem, so the folder is built from root; the
    // doubled and trailing slashes are normalised as for FTP.
    ftp.SetCurrentFolder(root.path().string() + "//www/");
    ftp.List();
    auto names = Names(ftp.Listing());
    // The SFTP listing includes "." and "..", and its order is not relied on, hence the sort.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "index.html", "my page.htm", "sub"}));
    for (auto& e : *ftp.Listing()) {
        if (e.name == "sub") {
            EXPECT_EQ(e.type, "d");
        }
    }
    TempDir local;
    WriteFile(local / "s.xml", "<s/>");
    ftp.StoreFile("index.html", (local / "s.xml").string());
    EXPECT_EQ(test::ReadFile(root / "www/index.html"), "<s/>");
    EXPECT_THROW(ftp.SetCurrentFolder(root.path().string() + "/missing"), FtpError);

    // An unknown host key is refused.
    test::TempDir other;
    // An empty known_hosts file knows no host, so the server's key is unknown.
    WriteFile(other / "known_hosts", "");
    FtpClient strict;
    strict.settings().sshPrivateKeyFile = server.privateKey().string();
    strict.settings().sshPublicKeyFile = server.publicKey().string();
    strict.settings().sshKnownHostsFile = (other / "known_hosts").string();
    EXPECT_THROW(strict.LogIn("sftp://127.0.0.1", server.user(), "", "", server.port()), FtpError);
}

// With no key or known-hosts file named, the client logs in as ssh does:
// with the user's own key and known hosts from ~/.ssh. Without a key there
// it falls back to the password, which this server refuses.
TEST_F(SftpClientTest, UsesTheUsersOwnKeyWhenNoneIsNamed) {
    TempDir home;
    // HOME points at an empty folder, so the user's real ~/.ssh takes no part.
    test::ScopedEnv homeEnv("HOME", home.path().string());
    TempDir local;
    WriteFile(local / "s.xml", "<s/>");
    {
        // Known hosts alone, with no key, lead to the empty password, which the server refuses.
        WriteFile(home / ".ssh/known_hosts", test::ReadFile(server.knownHosts()));
        FtpClient keyless;
        EXPECT_THROW(keyless.LogIn("sftp://127.0.0.1", server.user(), "", "", server.port()), FtpError);
    }
    // Once InstallUserFiles has filled the temporary home, log-in with no key named succeeds.
    server.InstallUserFiles(home.path());
    FtpClient plain;
    plain.LogIn("sftp://127.0.0.1", server.user(), "", "", server.port());
    plain.SetCurrentFolder(root.path().string() + "/www");
    plain.StoreFile("new.xml", (local / "s.xml").string());
    EXPECT_EQ(test::ReadFile(root / "www/new.xml"), "<s/>");
}

// What a stop request does to an operation that waits on a server.
struct StoppedCall {
    test::StopOutcome outcome;
    std::optional<FtpError> error;
};

// Runs call through StopDuring and keeps any FtpError it throws, so the stop's error can be
// checked along with the timing outcome.
StoppedCall StopWhile(std::stop_source& source, const std::function<bool()>& ready, const std::function<void()>& call) {
    StoppedCall result;
    result.outcome = test::StopDuring(source, ready, [&] {
        try {
            call();
        } catch (const FtpError& e) {
            result.error = e;
        }
    });
    return result;
}

void ExpectStoppedPromptly(const StoppedCall& call) {
    // The call must still be blocked when the stop comes rather than having ended by itself, and
    // it must end with an error marked as stopped, carrying the fixed text.
    ASSERT_TRUE(call.outcome.stopRequested) << "the client never reached the waiting point";
    EXPECT_FALSE(call.outcome.endedBeforeStop) << (call.error ? call.error->what() : "no error");
    // Generous: a stop is meant to take about a second.
    EXPECT_LT(call.outcome.secondsAfterStop, 5.0);
    ASSERT_TRUE(call.error.has_value());
    EXPECT_TRUE(call.error->stopped());
    EXPECT_STREQ(call.error->what(), "Stopped by the user");
}

TEST(FtpClientStopTest, StopEndsOperationsOnServersThatStopAnswering) {
    using Mode = test::StallingServer::Mode;
    TempDir local;
    WriteFile(local / "sitemap.xml", "<urlset/>");
    const std::string file = (local / "sitemap.xml").string();
    struct Case {
        const char* what;
        Mode mode;
        std::function<void(FtpClient&, int port)> call;
    };
    // Silent servers accept the connection but never greet; FtpLogInOnly servers allow the log-in
    // and then leave the next command unanswered.
    const std::vector<Case> cases = {
        {"FTP log-in, no greeting", Mode::Silent,
         [](FtpClient& f, int port) { f.LogIn("127.0.0.1", "tester", "pw", "", port); }},
        {"FTPS log-in, no greeting", Mode::Silent,
         [](FtpClient& f, int port) { f.LogIn("ftps://127.0.0.1", "tester", "pw", "", port); }},
        {"SFTP log-in, no SSH greeting", Mode::Silent,
         [](FtpClient& f, int port) { f.LogIn("sftp://127.0.0.1", "tester", "pw", "", port); }},
        {"listing after a good log-in", Mode::FtpLogInOnly,
         [](FtpClient& f, int port) {
             f.LogIn("127.0.0.1", "tester", "pw", "", port);
             f.List();
         }},
        {"upload after a good log-in", Mode::FtpLogInOnly,
         [&](FtpClient& f, int port) {
             f.LogIn("127.0.0.1", "tester", "pw", "", port);
             f.StoreFile("sitemap.xml", file);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::StallingServer server(c.mode);
        FtpClient ftp;
        // Timeouts of 120 seconds are far past the 5-second limit, so only the stop can end the
        // call in time.
        ftp.settings().connectTimeoutSeconds = 120;
        ftp.settings().idleTimeoutSeconds = 120;
        // /dev/null as the known-hosts file keeps the user's own known hosts out of the SFTP case.
        ftp.settings().sshKnownHostsFile = "/dev/null";
        std::stop_source source;
        ftp.SetStopToken(source.get_token());
        // The stop is sent once the client is waiting: for a silent server once it has accepted a
        // connection, otherwise once a command sits unanswered.
        auto waiting = [&] { return c.mode == Mode::Silent ? server.Accepted() > 0 : !server.Unanswered().empty(); };
        ExpectStoppedPromptly(StopWhile(source, waiting, [&] { c.call(ftp, server.Port()); }));
        if (c.mode == Mode::FtpLogInOnly) {
            // The log-in went through; the data connection was never given.
            ASSERT_FALSE(server.Unanswered().empty());
            const std::string first = server.Unanswered().front();
            // The first unanswered command asks for the data connection, in passive (EPSV, PASV)
            // or active (EPRT, PORT) form.
            EXPECT_TRUE(first == "EPSV" || first == "PASV" || first == "EPRT" || first == "PORT") << first;
        }

        // Later operations end at once, without a new connection.
        const std::size_t accepted = server.Accepted();
        try {
            ftp.LogIn("127.0.0.1", "tester", "pw", "", server.Port());
            ADD_FAILURE() << "log-in after a stop succeeded";
        } catch (const FtpError& e) {
            EXPECT_TRUE(e.stopped()) << e.what();
        }
        EXPECT_EQ(server.Accepted(), accepted);
    }
}

TEST_F(SftpClientTest, StopEndsAListingWhileTheServerIsFrozen) {
    // The idle timeout is raised so only the stop can end the frozen listing within 5 seconds.
    ftp.settings().idleTimeoutSeconds = 120;
    std::stop_source source;
    ftp.SetStopToken(source.get_token());
    ftp.LogIn("sftp://127.0.0.1", server.user(), "", "", server.port());
    ftp.SetCurrentFolder(root.path().string() + "/www");

    // sshd and its session stop answering, the connection stays open.
    test::FrozenProcesses frozen(server.pid());
    // At least two processes, sshd and its session, must be frozen for the server to stop
    // answering.
    ASSERT_GE(frozen.Count(), 2u) << "no session process below sshd";
    const auto start = std::chrono::steady_clock::now();
    // Nothing signals that the listing has started waiting, so the stop comes 500 ms after the
    // freeze.
    auto listingUnderWay = [&] { return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(500); };
    ExpectStoppedPromptly(StopWhile(source, listingUnderWay, [&] {
        ftp.SetCurrentFolder(root.path().string() + "/www/sub");
        ftp.List();
    }));
}

} // namespace
} // namespace varnolt
