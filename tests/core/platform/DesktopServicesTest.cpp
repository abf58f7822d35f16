/*
 * Tests the desktop platform services. The opener and the sound player are driven through
 * FakeLauncher, so the programs they would start can be read back as argv lists. The clipboard is
 * tested in memory, while the path helpers and PosixProcessLauncher work on the real file system
 * and real processes.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "FakeLauncher.h"
#include "TestPaths.h"
#include "platform/AppPaths.h"
#include "platform/Clipboard.h"
#include "platform/DesktopOpener.h"
#include "platform/SoundPlayer.h"

using namespace varnolt;
using varnolt::test::FakeLauncher;
using varnolt::test::TempDir;
using varnolt::test::WriteFile;
using Argv = std::vector<std::string>;

// Each target becomes a single argv element after "xdg-open", so spaces and shell syntax reach the
// program literally. The empty target starts nothing, which is why four opens give three calls. A
// target starting with "-" is prefixed with "./" so xdg-open cannot read it as an option.
TEST(DesktopOpener, PassesTargetAsOneArgumentWithoutWaiting) {
    FakeLauncher launcher;
    XdgDesktopOpener opener(launcher);
    opener.ShellOpen("http://www.example.com/a b?x=1&y=$(rm -rf ~)");
    opener.ShellOpen("/home/user/My Site/Output/sitemap.xml");
    opener.ShellOpen("--help");
    opener.ShellOpen("");
    ASSERT_EQ(launcher.calls.size(), 3u);
    EXPECT_EQ(launcher.calls[0].argv, (Argv{"xdg-open", "http://www.example.com/a b?x=1&y=$(rm -rf ~)"}));
    EXPECT_FALSE(launcher.calls[0].wait);
    EXPECT_EQ(launcher.calls[1].argv, (Argv{"xdg-open", "/home/user/My Site/Output/sitemap.xml"}));
    EXPECT_EQ(launcher.calls[2].argv, (Argv{"xdg-open", "./--help"}));
}

// Players are tried in the order paplay, pw-play, aplay, and only aplay gets "-q". A missing file
// falls back to the bell unless noDefault is set, and aplay is not given the ogg bell. A non-zero
// exit from a waited play retries with the bell.
TEST(SoundPlayer, ChoosesPlayerAndDefaultSound) {
    TempDir dir;
    const std::string wav = (dir / "complete.wav").string();
    const std::string bell = (dir / "bell.oga").string();
    const std::string missing = (dir / "missing.wav").string();
    WriteFile(wav, "RIFF....WAVE");
    WriteFile(bell, "OggS");

    struct Case {
        std::string name;
        std::set<std::string> programs;
        std::string file;
        bool wait;
        bool noDefault;
        int exitStatus;
        std::vector<Argv> expected;
    };
    const Case cases[] = {
        {"paplay first", {"paplay", "pw-play", "aplay"}, wav, false, false, 0, {{"paplay", wav}}},
        {"pw-play next", {"pw-play", "aplay"}, wav, true, false, 0, {{"pw-play", wav}}},
        {"aplay for wav", {"aplay"}, wav, false, false, 0, {{"aplay", "-q", wav}}},
        {"missing plays bell", {"paplay"}, missing, false, false, 0, {{"paplay", bell}}},
        {"missing silent with noDefault", {"paplay"}, missing, false, true, 0, {}},
        {"aplay cannot play the ogg bell", {"aplay"}, missing, false, false, 0, {}},
        {"refused file then bell", {"paplay"}, wav, true, false, 1, {{"paplay", wav}, {"paplay", bell}}},
        {"refused file, noDefault", {"paplay"}, wav, true, true, 1, {{"paplay", wav}}},
        {"no player at all", {}, wav, true, false, 0, {}},
    };
    for (const auto& c : cases) {
        FakeLauncher launcher;
        launcher.programs = c.programs;
        launcher.exitStatus = c.exitStatus;
        // The first default sound does not exist, so the bell is chosen; this shows that absent
        // defaults are skipped.
        CommandSoundPlayer player(launcher, {(dir / "absent.oga").string(), bell});
        player.PlayWave(c.file, c.wait, c.noDefault);
        std::vector<Argv> argvs;
        for (const auto& call : launcher.calls) {
            argvs.push_back(call.argv);
            // Every launch, including the bell fallback, uses the caller's wait flag.
            EXPECT_EQ(call.wait, c.wait) << c.name;
        }
        EXPECT_EQ(argvs, c.expected) << c.name;
    }
}

// The clipboard starts empty and returns the bytes unchanged through the base Clipboard interface.
TEST(Clipboard, MemoryClipboardKeepsText) {
    MemoryClipboard clip;
    EXPECT_EQ(clip.Text(), "");
    Clipboard& c = clip;
    c.SetText("http://example.com/\xC3\xA9");
    EXPECT_EQ(c.Text(), "http://example.com/\xC3\xA9");
}

// The app path ends with exactly one slash, and the program file lies directly inside it with no
// further folder.
TEST(AppPaths, ProgramFolderEndsWithOneSlash) {
    const std::string app = GetAppPath();
    ASSERT_GE(app.size(), 2u);
    EXPECT_EQ(app.back(), '/');
    EXPECT_NE(app[app.size() - 2], '/');
    const std::string program = GetProgramPath();
    EXPECT_EQ(program.rfind(app, 0), 0u);
    EXPECT_EQ(program.find('/', app.size()), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_regular_file(program));
}

// DataPathFor returns the folder itself unless it is named "bin" and a sibling "share/varnolt"
// exists; the input may lack the trailing slash, but the result always has one.
TEST(AppPaths, ShippedFilesOfAnInstalledProgramComeFromShare) {
    TempDir dir;
    const std::string prefix = dir.path().string();
    MakeFolder(prefix + "/bin");
    // Built or unpacked: the files lie beside the program.
    EXPECT_EQ(DataPathFor(prefix + "/bin/"), prefix + "/bin/");
    EXPECT_EQ(DataPathFor(prefix + "/"), prefix + "/");
    // The root has no parent, so it stays as it is.
    EXPECT_EQ(DataPathFor("/"), "/");
    // Installed as <prefix>/bin with <prefix>/share/varnolt.
    std::filesystem::create_directories(dir / "share" / "varnolt");
    EXPECT_EQ(DataPathFor(prefix + "/bin/"), prefix + "/share/varnolt/");
    EXPECT_EQ(DataPathFor(prefix + "/bin"), prefix + "/share/varnolt/");
    // Only a folder named bin counts.
    MakeFolder(prefix + "/sbin");
    EXPECT_EQ(DataPathFor(prefix + "/sbin/"), prefix + "/sbin/");
    const std::string data = GetDataPath();
    EXPECT_EQ(data.back(), '/');
}

// MakeFolder creates one level only, leaves an existing folder and its contents alone, and does
// not throw on an empty name or a missing parent.
TEST(AppPaths, MakeFolderIgnoresFailures) {
    TempDir dir;
    const std::string folder = (dir / "Projects").string();
    MakeFolder(folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    WriteFile(dir / "Projects" / "keep.vlt", "x");
    MakeFolder(folder); // exists: untouched
    EXPECT_TRUE(std::filesystem::exists(dir / "Projects" / "keep.vlt"));
    MakeFolder((dir / "no" / "parent").string());
    EXPECT_FALSE(std::filesystem::exists(dir / "no"));
    MakeFolder("");
}

// Launch returns -1 when the program is missing or argv is empty; otherwise it returns the exit
// status of a waited run.
TEST(ProcessLauncher, RunsProgramsWithoutAShell) {
    PosixProcessLauncher launcher;
    EXPECT_TRUE(launcher.HasProgram("sh"));
    EXPECT_FALSE(launcher.HasProgram("no-such-program-varnolt"));
    EXPECT_EQ(launcher.Launch({"no-such-program-varnolt"}, true), -1);
    EXPECT_EQ(launcher.Launch({}, true), -1);
    EXPECT_EQ(launcher.Launch({"true"}, true), 0);
    EXPECT_EQ(launcher.Launch({"false"}, true), 1);

    // Shell syntax in an argument stays one literal argument.
    TempDir dir;
    const auto marker = dir / "marker";
    const std::string hostile = "x; touch " + marker.string();
    // test returns 0 because the argument is not empty; the missing marker shows that no shell ran
    // "touch".
    EXPECT_EQ(launcher.Launch({"test", "-n", hostile}, true), 0);
    EXPECT_FALSE(std::filesystem::exists(marker));

    // Without waiting the call returns at once and the child is reaped.
    const auto done = dir / "done";
    EXPECT_EQ(launcher.Launch({"touch", done.string()}, false), 0);
    // The child runs on its own, so the test polls for its file for up to ten seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(done) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(std::filesystem::exists(done));
}
