// Project files with fields built to break what is written from them: a
// URL with a line break or a space, a URL too long for a sitemap, a legacy
// FTP password in a file others can read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "CliRun.h"
#include "ScopedEnv.h"
#include "TestPaths.h"
#include "model/DorvaneProject.h"
#include "project/ProjectFile.h"

namespace varnolt {
namespace {

using test::ReadFile;
using test::ShellQuote;
using test::TempDir;
using test::WriteFile;

// A project file written by hand, as another program or an older build
// could have left it: the root's attributes and the items' URLs as given.
std::string ProjectFile(const std::string& rootAttributes, const std::vector<std::string>& urls) {
    // Every root setting is fixed except rootAttributes, appended last inside the start tag so a
    // case can add fields such as the FTP ones.
    std::string xml = "<?xml version=\"1.0\"?>\n<SiteMapVarnoltProject LastYahooIndex=\"00:00:00\" "
                      "LastGoogleIndex=\"00:00:00\" XMLIncludeModified=\"False\" XMLIncludeChangeFreq=\"False\" "
                      "XMLIncludePriorities=\"False\" LiveObeyRobots=\"True\" LiveCaseSensitive=\"False\" "
                      "LiveIgnoreDynamic=\"False\" FTPPASV=\"False\" FTPSetLastMod=\"True\" FTPVerifyOnline=\"False\" "
                      "LocalSetLastMod=\"True\" LocalVerifyOnline=\"False\" " +
                      rootAttributes + ">\n";
    // URLs go into the attribute unescaped, so character references such as &#10; and &#9; reach
    // the loader as a line feed and a tab once parsed.
    for (const std::string& url : urls)
        xml +=
            "<SiteMapItem OnGoogle=\"False\" OnYahoo=\"False\" PageSize=\"0\" Priority=\"5\" URL=\"" + url + "\"/>\n";
    return xml + "</SiteMapVarnoltProject>\n";
}

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    // Only the permission bits; 0 when stat fails, which can never equal 0600.
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

TEST(HostileProjectCliTest, FieldsThatWouldBreakAnOutputAreMadeSafe) {
    // No keyring for the program: a password stays in the file.
    test::ScopedEnv noBus("DBUS_SESSION_BUS_ADDRESS", "");
    // 23 + 2,100 + 5 = 2,128 characters, over the 2,048 the XML case expects to be refused.
    const std::string longURL = "http://www.example.com/" + std::string(2100, 'a') + ".html";
    struct Case {
        const char* name;
        std::string rootAttributes;
        std::vector<std::string> urls;
        std::string command; // after "generate", with PROJECT and OUT replaced
        std::function<void(const std::string& project, const std::string& out, const test::CliRun& r)> check;
    };
    const Case cases[] = {
        {"a line break in a URL",
         "",
         {"http://www.example.com/a&#10;b.html", "http://www.example.com/c.html"},
         "txt --project PROJECT --out OUT",
         [](const std::string&, const std::string& out, const test::CliRun& r) {
             EXPECT_EQ(r.exitCode, 0) << r.err;
             // The line feed is percent-encoded as %0A, so the URL stays on one CRLF line and
             // cannot start a second one.
             EXPECT_EQ(ReadFile(out), "http://www.example.com/a%0Ab.html\r\nhttp://www.example.com/c.html\r\n");
         }},
        {"spaces and a tab in a URL",
         "",
         {"http://www.example.com/a b&#9;c.html"},
         "txt --project PROJECT --out OUT",
         [](const std::string&, const std::string& out, const test::CliRun& r) {
             EXPECT_EQ(r.exitCode, 0) << r.err;
             // The space becomes %20 and the tab %09.
             EXPECT_EQ(ReadFile(out), "http://www.example.com/a%20b%09c.html\r\n");
         }},
        {"a URL longer than a sitemap's <loc> may be",
         "",
         {"http://www.example.com/short.html", longURL},
         "xml --project PROJECT --out OUT",
         [](const std::string&, const std::string& out, const test::CliRun& r) {
             EXPECT_EQ(r.exitCode, 0) << r.err;
             // The over-long URL is left out and counted on stderr while the run still succeeds.
             EXPECT_NE(r.err.find("Left out 1 item whose URL is longer than 2,048 characters"), std::string::npos)
                 << r.err;
             const std::string xml = ReadFile(out);
             EXPECT_NE(xml.find("<loc>http://www.example.com/short.html</loc>"), std::string::npos);
             // Not even part of the 2,100 a's may reach the file.
             EXPECT_EQ(xml.find("aaaa"), std::string::npos);
         }},
        {"a legacy password in a file others can read",
         "FTPHost=\"ftp.example.com\" FTPUser=\"me\" FTPPassword=\"s3cret\"",
         {"http://www.example.com/a.html"},
         "txt --project PROJECT --out OUT --save",
         [](const std::string& project, const std::string&, const test::CliRun& r) {
             EXPECT_EQ(r.exitCode, 0) << r.err;
             // After --save, the file that started at 0644 must be readable by its owner alone.
             EXPECT_EQ(ModeOf(project), 0600u);
             EXPECT_NE(r.err.find("the FTP password is stored in the project file, which only you can read"),
                       std::string::npos)
                 << r.err;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh directory for each case, so no output or project carries over.
        TempDir dir;
        const std::string project = (dir / "p.vlt").string();
        const std::string out = (dir / "out").string();
        WriteFile(project, ProjectFile(c.rootAttributes, c.urls));
        // Every case starts from a project that others can read.
        ASSERT_EQ(::chmod(project.c_str(), 0644), 0);
        std::string command = c.command;
        // Each placeholder occurs once; 7 and 3 are the lengths of "PROJECT" and "OUT".
        command.replace(command.find("PROJECT"), 7, ShellQuote(project));
        command.replace(command.find("OUT"), 3, ShellQuote(out));
        const test::CliRun r = test::RunCli("generate " + command, dir);
        c.check(project, out, r);
    }
}

} // namespace
} // namespace varnolt
