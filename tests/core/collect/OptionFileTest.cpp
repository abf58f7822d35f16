/*
 * Tests the two-part option file. SaveOptionFile writes the valid extensions as the first line and
 * the ignore-URL text after it, each ending in CRLF. LoadOptionFile splits a file back apart at
 * its first line break. On failure both return false with a message, and a failed load leaves both
 * texts empty.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "TestPaths.h"
#include "collect/OptionFile.h"

using namespace varnolt;
using varnolt::test::ReadFile;
using varnolt::test::TempDir;
using varnolt::test::WriteFile;

// The ignore text keeps its inner CRLF. Saving adds one more CRLF after it, so a load returns that
// text ending in CRLF.
TEST(OptionFile, SaveWritesCrLfLinesAndLoadReverses) {
    TempDir dir;
    const std::string path = (dir / "site.opt").string();
    std::string error;
    ASSERT_TRUE(SaveOptionFile(path, {"html; htm", "a\r\nb"}, &error)) << error;
    EXPECT_EQ(ReadFile(path), "html; htm\r\na\r\nb\r\n");

    // Both fields are prefilled with "old", so the checks show that loading replaces them rather
    // than appending.
    OptionTexts loaded{"old", "old"};
    ASSERT_TRUE(LoadOptionFile(path, &loaded, &error)) << error;
    EXPECT_EQ(loaded.validExtensions, "html; htm");
    EXPECT_EQ(loaded.ignoreURLs, "a\r\nb\r\n");

    // Saving the loaded texts again adds one empty line at the end.
    ASSERT_TRUE(SaveOptionFile(path, loaded, &error));
    EXPECT_EQ(ReadFile(path), "html; htm\r\na\r\nb\r\n\r\n");
    ASSERT_TRUE(LoadOptionFile(path, &loaded, &error));
    EXPECT_EQ(loaded.ignoreURLs, "a\r\nb\r\n\r\n");
}

// A bare CR also ends the first line, and a file with no line break is all extensions. A bare LF
// in the rest is kept, a rest ending in a bare CR comes back ending in CRLF, and non-ASCII bytes
// pass through unchanged.
TEST(OptionFile, LoadVariants) {
    TempDir dir;
    const struct {
        std::string content;
        std::string extensions;
        std::string ignore;
    } cases[] = {
        {"html; php", "html; php", ""},
        {"html\r\n", "html", ""},
        {"html\r*.pdf\r", "html", "*.pdf\r\n"},
        {"html\r\n*.pdf\n*x*\r\n", "html", "*.pdf\n*x*\r\n"},
        {"\r\n*.pdf\r\n", "", "*.pdf\r\n"},
        {"p\xC3\xA9g\r\n*\xE2\x82\xAC*\r\n", "p\xC3\xA9g", "*\xE2\x82\xAC*\r\n"},
    };
    // Each case gets its own file: o0.opt, o1.opt and so on.
    int i = 0;
    for (const auto& c : cases) {
        const auto file = dir / ("o" + std::to_string(i++) + ".opt");
        WriteFile(file, c.content);
        OptionTexts loaded;
        std::string error;
        ASSERT_TRUE(LoadOptionFile(file.string(), &loaded, &error)) << error;
        EXPECT_EQ(loaded.validExtensions, c.extensions);
        EXPECT_EQ(loaded.ignoreURLs, c.ignore);
    }
}

TEST(OptionFile, FailuresReportAMessageAndLeaveTextsEmpty) {
    TempDir dir;
    OptionTexts loaded{"x", "y"};
    std::string error;
    EXPECT_FALSE(LoadOptionFile((dir / "missing.opt").string(), &loaded, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(loaded.validExtensions, "");
    EXPECT_EQ(loaded.ignoreURLs, "");

    // A file that exists but is empty is still a failure.
    WriteFile(dir / "empty.opt", "");
    error.clear();
    loaded = {"x", "y"};
    EXPECT_FALSE(LoadOptionFile((dir / "empty.opt").string(), &loaded, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(loaded.ignoreURLs, "");

    const auto fifo = dir / "pipe.opt";
    // A FIFO is not a regular file. Opening one for reading blocks until a writer appears, and
    // none ever does here, so the expected false must come without that wait.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(LoadOptionFile(fifo.string(), &loaded, &error));

    error.clear();
    // Save does not create missing parent folders, so this path must fail.
    EXPECT_FALSE(SaveOptionFile((dir / "no" / "such" / "folder.opt").string(), {"a", "b"}, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(SaveOptionFile(dir.path().string(), {"a", "b"}, &error)); // a folder
}
