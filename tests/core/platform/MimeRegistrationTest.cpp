/*
 * Tests MimeRegistration, which writes a shared-mime-info package, a desktop entry and an icon
 * under a data home, then runs the update tools that FakeLauncher reports as installed. The tests
 * cover the written content, skipping work when nothing changed, escaping of odd inputs, refusal
 * of bad extensions, and where the data home comes from in the environment.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "FakeLauncher.h"
#include "TestPaths.h"
#include "platform/MimeRegistration.h"

using namespace varnolt;
using varnolt::test::FakeLauncher;
using varnolt::test::ReadFile;
using varnolt::test::TempDir;
using varnolt::test::WriteFile;
using Argv = std::vector<std::string>;

namespace {

struct Registered {
    std::string xml, desktop;
};

// These paths are relative to the data home the registration was given, where both files are
// written.
Registered Read(const TempDir& data) {
    return {ReadFile(data / "mime/packages/varnolt-vlt.xml"), ReadFile(data / "applications/varnolt-vlt.desktop")};
}

} // namespace

// The icon is copied byte for byte into hicolor/48x48/mimetypes, and each update tool is run on
// its own folder.
TEST(MimeRegistration, WritesTypeDesktopEntryAndIcon) {
    TempDir data, program;
    WriteFile(program / "projecticon.png", "\x89PNG fake");
    FakeLauncher launcher;
    launcher.programs = {"update-mime-database", "update-desktop-database"};
    // The braced pair is the data home and the program path; the checks below show the program
    // path ends up, quoted, in Exec.
    MimeRegistration reg(launcher, {data.path().string(), "/opt/Sitemap Varnolt/varnolt"});
    ASSERT_TRUE(reg.RegisterFileType("vlt", "Sitemap Varnolt Project File", (program / "projecticon.png").string(),
                                     "text/xml"));

    const Registered r = Read(data);
    EXPECT_NE(r.xml.find("<mime-type type=\"application/x-vltfile\">"), std::string::npos);
    EXPECT_NE(r.xml.find("<comment>Sitemap Varnolt Project File</comment>"), std::string::npos);
    EXPECT_NE(r.xml.find("<sub-class-of type=\"text/xml\"/>"), std::string::npos);
    EXPECT_NE(r.xml.find("<glob pattern=\"*.vlt\"/>"), std::string::npos);
    EXPECT_NE(r.xml.find("<icon name=\"application-x-vltfile\"/>"), std::string::npos);
    EXPECT_NE(r.desktop.find("MimeType=application/x-vltfile;\n"), std::string::npos);
    EXPECT_NE(r.desktop.find("Exec=\"/opt/Sitemap Varnolt/varnolt\" %f\n"), std::string::npos);
    EXPECT_EQ(ReadFile(data / "icons/hicolor/48x48/mimetypes/application-x-vltfile.png"), "\x89PNG fake");

    ASSERT_EQ(launcher.calls.size(), 2u);
    EXPECT_EQ(launcher.calls[0].argv, (Argv{"update-mime-database", (data / "mime").string()}));
    EXPECT_EQ(launcher.calls[1].argv, (Argv{"update-desktop-database", (data / "applications").string()}));

    // A second start with nothing changed rewrites nothing and runs nothing.
    launcher.calls.clear();
    ASSERT_TRUE(reg.RegisterFileType("vlt", "Sitemap Varnolt Project File", (program / "projecticon.png").string(),
                                     "text/xml"));
    EXPECT_TRUE(launcher.calls.empty());
    // A changed description is in both files, so both caches refresh.
    ASSERT_TRUE(reg.RegisterFileType("vlt", "Renamed", (program / "projecticon.png").string(), "text/xml"));
    EXPECT_EQ(launcher.calls.size(), 2u);
}

// The description is XML-escaped and its newline dropped in the package, but written as "\n" in
// the desktop Name. A content type holding markup is left out, and a missing icon gives no icon
// element.
TEST(MimeRegistration, UnusualInputsAreQuotedOrRefused) {
    TempDir data;
    FakeLauncher launcher; // no update tools installed: nothing is run
    MimeRegistration reg(launcher, {data.path().string(), "/opt/my \"odd\" $dir\\100%/varnolt"});
    ASSERT_TRUE(
        reg.RegisterFileType("vlt", "A <b>&</b>\nsecond line", "/no/such/icon.ico", "text/xml\"/><glob pattern=\"*"));
    EXPECT_TRUE(launcher.calls.empty());
    const Registered r = Read(data);
    EXPECT_NE(r.xml.find("<comment>A &lt;b&gt;&amp;&lt;/b&gt;second line</comment>"), std::string::npos);
    EXPECT_EQ(r.xml.find("sub-class-of"), std::string::npos); // not a content type
    EXPECT_EQ(r.xml.find("<icon "), std::string::npos);       // no usable icon
    EXPECT_EQ(r.xml.find("glob pattern=\"*\""), std::string::npos);
    EXPECT_NE(r.desktop.find("Name=A <b>&</b>\\nsecond line\n"), std::string::npos);
    // Exec quoting: \" \$ \\\\ and %% inside double quotes.
    EXPECT_NE(r.desktop.find("Exec=\"/opt/my \\\\\"odd\\\\\" \\\\$dir\\\\\\\\100%%/varnolt\" %f\n"), std::string::npos)
        << r.desktop;

    // Extensions that are empty, contain a path part or a space, or end in a newline are refused,
    // and nothing is written for them.
    for (const char* ext : {"", "../evil", "a/b", "v lt", "vlt\n"}) {
        EXPECT_FALSE(reg.RegisterFileType(ext, "x", "", "text/xml")) << ext;
    }
    EXPECT_FALSE(std::filesystem::exists(data / "mime/packages/varnolt-../evil.xml"));
}

// XdgDataHome uses XDG_DATA_HOME only when it is absolute and otherwise falls back to HOME plus
// "/.local/share"; the test restores both variables at the end.
TEST(MimeRegistration, DataHomeComesFromTheEnvironment) {
    const char* savedData = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    const std::string oldData = savedData ? savedData : "";
    const std::string oldHome = savedHome ? savedHome : "";

    setenv("XDG_DATA_HOME", "/tmp/varnolt-data", 1);
    EXPECT_EQ(XdgDataHome(), "/tmp/varnolt-data");
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(XdgDataHome(), "/home/someone/.local/share");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(XdgDataHome(), "/home/someone/.local/share");

    TempDir data;
    setenv("XDG_DATA_HOME", data.path().c_str(), 1);
    FakeLauncher launcher;
    // Without explicit paths the registration takes its data home from the environment set just
    // above.
    MimeRegistration reg(launcher);
    EXPECT_EQ(reg.DataHome(), data.path().string());
    EXPECT_TRUE(reg.RegisterFileType("vlt", "Project", "", "text/xml"));
    EXPECT_TRUE(std::filesystem::exists(data / "applications/varnolt-vlt.desktop"));

    if (savedData)
        setenv("XDG_DATA_HOME", oldData.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    if (savedHome)
        setenv("HOME", oldHome.c_str(), 1);
    else
        unsetenv("HOME");
}
