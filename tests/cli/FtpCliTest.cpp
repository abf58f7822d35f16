/*
 * Runs the varnolt-cli binary through the shell against a local FTP test server. It checks the ftp
 * subcommand, which walks a server folder into a project's sitemap, and the upload subcommand,
 * which puts files into the project's FTP folder. Passwords reach the process only on standard
 * input or in the VARNOLT_FTP_PASSWORD environment variable, and the tests check that none is
 * printed or saved. Each run's stdout and stderr go to files in a temporary folder and are read
 * back into a Result. The interrupt test instead starts the CLI as a child process so it can send
 * SIGINT partway through the walk.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "FtpChildProcess.h"
#include "FtpTestServer.h"
#include "TestPaths.h"
#include "model/DorvaneProject.h"
#include "project/ProjectFile.h"

namespace varnolt {
namespace {

using test::FtpTestServer;
using test::TempDir;
using test::WriteFile;

// code stays -1 when the process did not exit normally, for example when a signal killed it.
struct Result {
    int code = -1;
    std::string out;
    std::string err;
};

// Runs varnolt-cli with its password (if any) on standard input from a file,
// so no password is ever on a command line.
Result Cli(const std::string& args, const TempDir& dir, const std::string& stdinText = "") {
    // stdin.txt is rewritten on every call, so the default empty text gives the CLI an empty
    // standard input.
    WriteFile(dir / "stdin.txt", stdinText);
    std::string cmd = "'" + test::CliPath().string() + "' " + args + " <'" + (dir / "stdin.txt").string() + "' >'" +
                      (dir / "out.txt").string() + "' 2>'" + (dir / "err.txt").string() + "'";
    // std::system returns a wait status, which WIFEXITED and WEXITSTATUS turn into the process's
    // exit code.
    int status = std::system(cmd.c_str());
    Result r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = test::ReadFile(dir / "out.txt");
    r.err = test::ReadFile(dir / "err.txt");
    return r;
}

// Quotes a path for the shell in the same way as the command built in Cli.
std::string Q(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// Builds the connection options without any password, which each caller supplies on stdin or in
// the environment.
std::string Connect(const FtpTestServer& s) {
    return " --host 127.0.0.1 --port " + std::to_string(s.port()) + " --user " + s.options().user + " --pasv";
}

TEST(FtpCliTest, CollectsIntoANewProjectThenUpdatesIt) {
    TempDir root, work;
    WriteFile(root / "www/index.html", "i");
    WriteFile(root / "www/docs/guide.html", "g");
    FtpTestServer server(root.path());
    auto project = work / "site.vlt";
    std::string args = "ftp --project " + Q(project) + Connect(server) +
                       " --folder /www --prefix http://example.org/ --change-freq daily --max-length 200"
                       " --no-set-lastmod --no-verify --password-stdin";
    // The password line is fed through standard input to match --password-stdin.
    Result r = Cli(args, work, server.options().password + "\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("2 total pages were spidered!"), std::string::npos) << r.out;
    DorvaneProject p;
    LoadFromXML(p, project.string());
    // Items is indexed from 1, and index.html in the mapped folder becomes the bare prefix URL.
    ASSERT_EQ(p.SiteMap().Count(), 2);
    EXPECT_EQ(p.SiteMap().Items(1)->URL(), "http://example.org/docs/guide.html"); // "docs" lists first
    EXPECT_EQ(p.SiteMap().Items(2)->URL(), "http://example.org/");
    // The lower-case "daily" given on the command line is stored as "Daily".
    EXPECT_EQ(p.SiteMap().Items(1)->ChangeFreq(), "Daily");
    // "/www" is stored with a trailing slash.
    EXPECT_EQ(p.FTPFolder(), "/www/");
    EXPECT_EQ(p.FTPMaxURLLength(), "200");
    EXPECT_FALSE(p.FTPSetLastMod());
    EXPECT_TRUE(p.FTPPASV());
    // A password given on standard input is used, never written.
    EXPECT_EQ(test::ReadFile(project).find(server.options().password), std::string::npos);

    // The second run reads the settings from the project; the environment
    // variable gives the password.
    setenv("VARNOLT_FTP_PASSWORD", server.options().password.c_str(), 1);
    // Only the project is named, so host, port, user, folder and prefix must all come from the
    // stored settings.
    r = Cli("ftp --project " + Q(project), work);
    // The variable is removed right after the run so that later runs in this process do not
    // inherit it.
    unsetenv("VARNOLT_FTP_PASSWORD");
    ASSERT_EQ(r.code, 0) << r.err;
    // The second walk finds the same two pages again and reports them as duplicates.
    EXPECT_NE(r.out.find("2 duplicate items were found!"), std::string::npos);
    EXPECT_EQ(r.out.find('\r'), std::string::npos); // the report in the terminal's line ends
    // Settings no option named keep their stored values.
    DorvaneProject kept;
    LoadFromXML(kept, project.string());
    EXPECT_TRUE(kept.FTPPASV());
    EXPECT_FALSE(kept.FTPSetLastMod());
    // The change frequency is stored as FTPUpdateFreq even though the option is named
    // --change-freq.
    EXPECT_EQ(kept.FTPUpdateFreq(), "Daily");
    EXPECT_EQ(kept.FTPMaxURLLength(), "200");
    EXPECT_EQ(kept.FTPFolder(), "/www/");
}

TEST(FtpCliTest, ExitCodesAndNoPasswordInOutput) {
    TempDir root, work;
    std::filesystem::create_directories(root / "www");
    FtpTestServer server(root.path());
    auto project = Q(work / "p.vlt");
    // Code 1 marks a run that started but failed, and code 2 marks an argument error found before
    // any work.
    struct Case {
        const char* what;
        std::string args;
        std::string stdinText;
        int code;
        const char* errText;
    } cases[] = {
        {"wrong password",
         "ftp --project " + project + Connect(server) + " --folder /www --prefix http://example.org/ --password-stdin",
         "wrong-pw-77\n", 1, "FTP Error! There was an error connecting to the specified folder: "},
        {"no host", "ftp --project " + Q(work / "q.vlt") + " --prefix http://example.org/", "", 1,
         "Input Required! Please specify an FTP Folder to map to continue!"},
        {"short prefix", "ftp --project " + project + Connect(server) + " --folder /www --prefix http://", "", 1,
         "Please enter a full URL Prefix"},
        {"both passive and not", "ftp --project " + project + " --pasv --no-pasv", "", 2, ""},
        {"bad change frequency", "ftp --project " + project + " --change-freq Often", "", 2, ""},
        {"password as an option", "ftp --project " + project + " --password x", "", 2, ""},
        {"no project", "ftp", "", 2, ""},
        {"upload without project file", "upload --project " + Q(work / "none.vlt") + " a.xml", "", 1, "not found"},
    };
    // An empty errText is found at position 0, so those cases check only the exit code. Every case
    // also checks that the wrong password never appears in either stream.
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Result r = Cli(c.args, work, c.stdinText);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE(r.err.find(c.errText), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("wrong-pw-77"), std::string::npos);
        EXPECT_EQ(r.out.find("wrong-pw-77"), std::string::npos);
    }
}

TEST(FtpCliTest, UploadIntoTheProjectFolder) {
    TempDir root, work;
    std::filesystem::create_directories(root / "www");
    std::filesystem::create_directories(root / "ro");
    FtpTestServer::Options opt;
    // Writes to the "ro" folder are refused by the server, which the second upload uses to cause
    // an FTP error.
    opt.readOnly = {"ro"};
    FtpTestServer server(root.path(), opt);
    DorvaneProject p;
    p.SetFTPHost("127.0.0.1");
    p.SetFTPPort(std::to_string(server.port()));
    p.SetFTPUser(opt.user);
    p.SetFTPPASV(true);
    p.SetFTPFolder("/www/");
    ASSERT_TRUE(SaveToXML(p, (work / "p.vlt").string()));
    WriteFile(work / "out/sitemap.xml", "<urlset/>");
    WriteFile(work / "out/sitemap.txt", "http://example.org/");
    Result r = Cli("upload --project " + Q(work / "p.vlt") + " --password-stdin " + Q(work / "out/sitemap.xml") + " " +
                       Q(work / "out/sitemap.txt"),
                   work, opt.password + "\n");
    ASSERT_EQ(r.code, 0) << r.err;
    // On success stdout holds exactly one line.
    EXPECT_EQ(r.out, "Upload Completed Successfully!\n");
    EXPECT_EQ(test::ReadFile(root / "www/sitemap.xml"), "<urlset/>");
    EXPECT_EQ(test::ReadFile(root / "www/sitemap.txt"), "http://example.org/");

    // The next upload is expected to target the read-only folder and fail with exit code 1.
    p.SetFTPFolder("/ro/");
    ASSERT_TRUE(SaveToXML(p, ""));
    r = Cli("upload --project " + Q(work / "p.vlt") + " --password-stdin " + Q(work / "out/sitemap.xml"), work,
            opt.password + "\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("FTP Error! FTP Upload Error - "), std::string::npos) << r.err;
}

// Ctrl-C during the walk acts like the Stop button: the run ends with what
// it has, the report says so and the project is saved.
TEST(FtpCliTest, InterruptStopsTheWalkCleanly) {
    TempDir root, work;
    // 300 folders, d1000 to d1299, each with one page, so the walk is still running when it is
    // interrupted.
    for (int i = 0; i < 300; ++i) WriteFile(root / ("d" + std::to_string(1000 + i)) / "p.html", "p");
    FtpTestServer::Options opt;
    // The server logs each FTP command, so the test can count folder listings by their MLSD
    // commands.
    opt.commandLog = work / "commands.log";
    FtpTestServer server(root.path(), opt);
    auto project = (work / "big.vlt").string();
    // The password is passed in the environment and stderr goes to cli.err, which is shown if the
    // exit code check fails.
    test::FtpChildProcess cli({test::CliPath().string(), "ftp", "--project", project, "--host", "127.0.0.1", "--port",
                               std::to_string(server.port()), "--user", opt.user, "--pasv", "--folder", "/", "--prefix",
                               "http://example.org/"},
                              {{"VARNOLT_FTP_PASSWORD", opt.password}}, (work / "cli.err").string());
    // Wait until the walk has listed a few folders.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    auto listed = [&] {
        std::string log = test::ReadFile(opt.commandLog);
        std::size_t n = 0;
        for (auto pos = log.find("MLSD"); pos != std::string::npos; pos = log.find("MLSD", pos + 1)) ++n;
        return n;
    };
    // Polls every 5 ms for up to 30 seconds until at least 10 folders have been listed.
    while (listed() < 10 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_GE(listed(), 10u);
    kill(cli.pid(), SIGINT);
    std::string out = cli.ReadAll(std::chrono::seconds(30));
    // The CLI exits with 128 plus the signal number, the shell's convention for a run ended by
    // that signal.
    EXPECT_EQ(cli.Wait(std::chrono::seconds(30)), 128 + SIGINT) << test::ReadFile(work / "cli.err");
    EXPECT_NE(out.find("Collection Stopped by User!"), std::string::npos);
    DorvaneProject p;
    LoadFromXML(p, project);
    // The saved project holds the pages found before the interrupt: more than none and fewer than
    // all 300.
    EXPECT_GT(p.SiteMap().Count(), 0);
    EXPECT_LT(p.SiteMap().Count(), 300);
}

} // namespace
} // namespace varnolt
