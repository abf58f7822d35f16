/*
 * Tests the plain text sitemap writer: one URL per line ended by CRLF, bytes written exactly as
 * stored, an earlier file fully replaced, and the upload list and output folder it returns. A path
 * whose folders do not exist must raise GenerateError.
 */
#include <gtest/gtest.h>

#include "GenerateFixtures.h"
#include "TestPaths.h"
#include "generate/GenerateError.h"
#include "generate/TextSitemapWriter.h"

namespace varnolt {
namespace {

using test::MakeItem;
using test::ReadFile;
using test::TempDir;

TEST(TextSitemapWriter, OneUrlALineWithCrLfAndNothingElse) {
    struct Case {
        std::vector<std::string> urls;
        std::string bytes;
    };
    const Case cases[] = {
        {{"http://a.com/1", "http://a.com/2", "http://a.com/3"},
         "http://a.com/1\r\nhttp://a.com/2\r\nhttp://a.com/3\r\n"},
        // As stored: no trimming, UTF-8 bytes kept.
        {{"http://a.com/x ", "http://a.com/caf\xc3\xa9"}, "http://a.com/x \r\nhttp://a.com/caf\xc3\xa9\r\n"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        TempDir dir;
        cvSiteMap map;
        for (const auto& url : c.urls) map.Add(MakeItem(url));
        const std::string path = (dir / "Sitemap.txt").string();
        // Prior content checks that the file is replaced, so an empty map leaves it empty.
        test::WriteFile(path, "old content that must go away");
        const auto files = WriteTextSitemap(map, path);
        EXPECT_EQ(ReadFile(path), c.bytes);
        // The upload list is the single path followed by '?', and the folder ends with '/'.
        EXPECT_EQ(files.sUploadFiles, path + "?");
        EXPECT_EQ(files.sOutputFolder, dir.path().string() + "/");
    }
}

TEST(TextSitemapWriter, UnwritablePathIsAnError) {
    TempDir dir;
    cvSiteMap map;
    map.Add(MakeItem("http://a.com/"));
    // Missing folders are not created, so the write throws GenerateError.
    EXPECT_THROW(WriteTextSitemap(map, (dir / "no" / "such" / "Sitemap.txt").string()), GenerateError);
}

} // namespace
} // namespace varnolt
