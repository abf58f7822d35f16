// varnolt-cli: language alternates and images in generate xml, and the
// IndexNow notification after upload.
#include <gtest/gtest.h>

#include <filesystem>

#include "CliRun.h"
#include "FtpTestServer.h"
#include "PythonServer.h"
#include "TestPaths.h"
#include "model/DorvaneProject.h"
#include "project/ProjectFile.h"

namespace varnolt {
namespace {

using test::CliRun;
using test::ReadFile;
using test::RunCli;
using test::TempDir;

// Wraps a path in single quotes so paths with spaces survive in the shell command lines built
// below.
std::string Quote(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// Validates with xmllint against a schema from the test data folder and throws its output away. It
// returns true only on exit status zero, so a failed run of xmllint also counts as invalid.
bool Validates(const std::string& file, const std::string& xsd) {
    const std::string cmd = "xmllint --noout --schema " + Quote(test::DataDir() / "generate" / xsd) + " " +
                            Quote(file) + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

// Each page gets the same fixed lastmod, so the generated XML depends only on the URLs and extras.
SiteMapItemPtr Page(const std::string& url) {
    auto item = cvSiteMapItem::New();
    item->SetURL(url);
    item->SetLastMod("2024-06-01");
    return item;
}

TEST(CliExtras, GenerateXmlTakesTheProjectsChoicesAndTheFlags) {
    TempDir dir;
    DorvaneProject p;
    auto en = Page("http://site.test/en/");
    // Only this page has language alternates, one of them x-default, and an image; the plain page
    // has neither, so each check below looks at this page alone.
    en->SetAlternates({{"en", "http://site.test/en/"}, {"x-default", "http://site.test/"}});
    en->SetImages({"http://site.test/a.png"});
    p.SiteMap().Add(en);
    p.SiteMap().Add(Page("http://site.test/plain"));
    const std::string project = (dir / "site.vlt").string();
    ASSERT_TRUE(SaveToXML(p, project));
    const std::string out = (dir / "Sitemap.xml").string();
    struct Case {
        const char* flags;
        bool alternates, images;
    };
    // By default alternates are included and images are not; each flag switches one of them
    // without touching the other.
    for (const Case c : {Case{"", true, false}, Case{" --include-images", true, true},
                         Case{" --no-include-alternates --include-images", false, true},
                         Case{" --no-include-alternates", false, false}}) {
        SCOPED_TRACE(c.flags);
        // The flags are added to the end of the command, and the run starts in the temporary
        // folder.
        const CliRun run = RunCli("generate xml --project " + Quote(project) + " --out " + Quote(out) + c.flags, dir);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string xml = ReadFile(out);
        EXPECT_EQ(xml.find("hreflang=\"x-default\"") != std::string::npos, c.alternates);
        EXPECT_EQ(xml.find("<image:loc>http://site.test/a.png</image:loc>") != std::string::npos, c.images);
        // Every mix of extras must still validate against the extensions schema.
        EXPECT_TRUE(Validates(out, "sitemap-extensions.xsd"));
    }
    // --save keeps only a choice that departs from the default.
    ASSERT_EQ(RunCli("generate xml --project " + Quote(project) + " --out " + Quote(out) +
                         " --include-alternates --include-images --save",
                     dir)
                  .exitCode,
              0);
    DorvaneProject saved;
    ASSERT_TRUE(LoadFromXML(saved, project));
    // Alternates are on by default, so --include-alternates is stored as an empty string, while
    // images depart from the default and are stored as "True".
    EXPECT_EQ(saved.XMLIncludeAlternates(), "");
    EXPECT_EQ(saved.XMLIncludeImages(), "True");
}

TEST(CliExtras, UploadWithIndexNowSendsTheKeyFileThenTheChangedPages) {
    TempDir root, work, logDir;
    std::filesystem::create_directories(root / "www");
    test::FtpTestServer server(root.path());
    const auto log = logDir / "requests.log";
    // The Python endpoint writes each request it gets to the log file. Through the
    // /sequence/429,200 path the test expects it to refuse the first submission with HTTP 429 and
    // accept the second.
    test::PythonServer endpoint(test::ToolsDir() / "indexnow_server.py", {log.string()});

    DorvaneProject p;
    p.SetFTPHost("127.0.0.1");
    p.SetFTPPort(std::to_string(server.port()));
    p.SetFTPUser(server.options().user);
    p.SetFTPPASV(true);
    p.SetFTPFolder("/www/");
    p.SiteMap().Add(Page("http://site.test/"));
    p.SiteMap().Add(Page("http://site.test/b"));
    const std::string project = (work / "p.vlt").string();
    ASSERT_TRUE(SaveToXML(p, project));
    test::WriteFile(work / "out/Sitemap.xml", "<urlset/>");
    // The password reaches the CLI on standard input through the shell redirect at the end of the
    // command, never as an argument.
    test::WriteFile(work / "pw.txt", server.options().password + "\n");
    const std::string upload = "upload --project " + Quote(project) + " --password-stdin " +
                               Quote(work / "out/Sitemap.xml") + " --indexnow-endpoint " +
                               endpoint.URL("/sequence/429,200") + " < " + Quote(work / "pw.txt");

    // Refused: the files are up, the key is kept, nothing is marked.
    CliRun run = RunCli(upload + " --indexnow", work);
    // The upload itself succeeds, but a refused IndexNow submission still makes the run exit with
    // code 1.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("Upload Completed Successfully!"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("HTTP 429"), std::string::npos) << run.err;
    DorvaneProject saved;
    ASSERT_TRUE(LoadFromXML(saved, project));
    // A key is made and saved in the project even when the submission fails.
    const std::string key = saved.IndexNowKey();
    ASSERT_FALSE(key.empty());
    // The key file is uploaded into the project's FTP folder, named after the key and holding only
    // the key.
    EXPECT_EQ(ReadFile(root / "www" / (key + ".txt")), key);
    EXPECT_EQ(ReadFile(root / "www/Sitemap.xml"), "<urlset/>");
    // No submission time is recorded after a refusal, so the next run submits again.
    EXPECT_EQ(saved.IndexNowLastSubmission(), "");

    // Accepted the second time, with the same key.
    run = RunCli(upload + " --indexnow", work);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Both sitemap pages are submitted.
    EXPECT_NE(run.out.find("accepted 2 URL(s)"), std::string::npos) << run.out;
    ASSERT_TRUE(LoadFromXML(saved, project));
    // The second run reuses the stored key instead of making a new one.
    EXPECT_EQ(saved.IndexNowKey(), key);
    EXPECT_FALSE(saved.IndexNowLastSubmission().empty());

    // Without --indexnow (and the project not asking for it) nobody is told.
    const std::string before = ReadFile(log);
    run = RunCli(upload, work);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // An unchanged request log shows that no IndexNow request was sent.
    EXPECT_EQ(ReadFile(log), before);
}

} // namespace
} // namespace varnolt
