/*
 * Checks the plain text helpers. These cover marker search with GetTextBetween and InStrLast, file
 * names and trailing slashes, space trimming, and ReadTextFile. ReadTextFile ends every line with
 * CRLF and returns empty text for inputs it cannot or will not read. The file tests build their
 * inputs in a TempDir with WriteFile, and they use POSIX mkfifo and truncate for a pipe and a
 * sparse oversized file.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

#include "TestPaths.h"
#include "text/TextUtil.h"

using namespace varnolt;
using varnolt::test::TempDir;
using varnolt::test::WriteFile;

// One search: the text, the two markers, whether letter case must match, and the expected text
// between them, which is empty when either marker is missing.
struct BetweenCase {
    const char* text;
    const char* start;
    const char* end;
    bool caseSensitive;
    const char* expected;
};

TEST(GetTextBetween, FindsTextBetweenFirstMarkers) {
    // The first start marker and the first end marker after it are used. The text between them is
    // returned untouched, with its own case and spaces. An empty start marker matches at the very
    // beginning, so "abc" up to "c" gives "ab".
    const BetweenCase cases[] = {
        {"<html><TITLE>My Page</TITLE>", "<title>", "</title>", false, "My Page"},
        {"<title></title> and </title>", "<title>", "</title>", false, ""},
        {"<TITLE>x</TITLE>", "<title>", "</title>", true, ""},
        {"<title>x</title>", "<title>", "</title>", true, "x"},
        {"<title>  spaced  </title>", "<title>", "</title>", false, "  spaced  "},
        {"no markers here", "<title>", "</title>", false, ""},
        {"<title>never closed", "<title>", "</title>", false, ""},
        // The end marker is searched after the start marker only.
        {"</b> <b>bold</b>", "<b>", "</b>", false, "bold"},
        // Non-ASCII letters keep their case and the positions stay right.
        {"<P>ÄÖÜ Été</p>", "<p>", "</p>", false, "ÄÖÜ Été"},
        // Markers with letters other than ASCII ones, found in any case.
        {"x <É>ab</é>", "<é>", "</é>", false, "ab"},
        // A letter whose lower case is ASCII (U+0130, "İ") does not match "i".
        {"<\xC4\xB0>x</i> <i>y</i>", "<i>", "</i>", false, "y"},
        {"", "", "", false, ""},
        {"abc", "", "c", false, "ab"},
        {"ÀÀ<ÉM>x</ém>", "<ém>", "</ÉM>", false, "x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetTextBetween(c.text, c.start, c.end, c.caseSensitive), c.expected)
            << c.text << " [" << c.start << "..." << c.end << "]";
    }
}

TEST(GetTextBetween, LeavesCallersMarkersAlone) {
    std::string start = "<TITLE>";
    std::string end = "</TITLE>";
    // Upper-case markers kept in named strings show that a case-insensitive search leaves the
    // caller's strings as they were.
    EXPECT_EQ(GetTextBetween("<title>a</title>", start, end, false), "a");
    EXPECT_EQ(start, "<TITLE>");
    EXPECT_EQ(end, "</TITLE>");
}

TEST(GetFileName, TakesLastPartAtEitherSeparator) {
    // The part after the last '/' or '\' is returned, and it is empty when the path ends in a
    // separator. A separator at position zero is not cut, so a root file keeps its leading
    // separator.
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\site\\docs\\page.html", "page.html"},
        {"/home/site/docs/page.html", "page.html"},
        {"docs/sub\\mixed.htm", "mixed.htm"},
        {"page.html", "page.html"},
        {"C:\\site\\docs\\", ""},
        {"/var/www/", ""},
        {"\\root.txt", "\\root.txt"},
        {"/root.txt", "/root.txt"},
        {"", ""},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(GetFileName(path), expected) << path;
}

TEST(GetFileName, HandlesPathsBeyondSixteenBitPositions) {
    // The separators lie beyond a signed 16-bit position, and the later '/' wins over the earlier
    // backslash.
    const std::string longPath = std::string(40000, 'a') + "\\" + std::string(100, 'b') + "/end.txt";
    EXPECT_EQ(GetFileName(longPath), "end.txt");
}

TEST(InStrLast, FindsLastPositionOneBased) {
    EXPECT_EQ(InStrLast("http://host/a/b", "/", false), 14u);
    EXPECT_EQ(InStrLast("abcABC", "abc", true), 1u);
    EXPECT_EQ(InStrLast("abcABC", "abc", false), 4u);
    EXPECT_EQ(InStrLast("abc", "x", false), 0u);
    EXPECT_EQ(InStrLast("ab", "abc", false), 0u);
    EXPECT_EQ(InStrLast("abc", "", false), 0u);
}

TEST(TrailingSlash, AddsAndRemovesOneSlash) {
    // Exactly one slash is added or removed: a URL that already ends in a slash is left alone, and
    // a double slash loses only one.
    EXPECT_EQ(AddTrailingSlash(""), "/");
    EXPECT_EQ(AddTrailingSlash("http://h"), "http://h/");
    EXPECT_EQ(AddTrailingSlash("http://h/"), "http://h/");
    EXPECT_EQ(RemoveTrailingSlash("http://h/"), "http://h");
    EXPECT_EQ(RemoveTrailingSlash("http://h//"), "http://h/");
    EXPECT_EQ(RemoveTrailingSlash("http://h"), "http://h");
    EXPECT_EQ(RemoveTrailingSlash(""), "");
}

TEST(TrimSpaces, RemovesOnlySpacesAtBothEnds) {
    EXPECT_EQ(TrimSpaces("  html  "), "html");
    // Only the space character is trimmed; tabs count as text.
    EXPECT_EQ(TrimSpaces("\thtml\t"), "\thtml\t");
    EXPECT_EQ(TrimSpaces("   "), "");
    EXPECT_EQ(TrimSpaces("a b"), "a b");
}

TEST(ReadTextFile, EndsEveryLineWithCrLf) {
    TempDir dir;
    // A lone CR is read as a line end and becomes CRLF. Text without a final line end gets one,
    // and an empty file stays empty with nothing added.
    const std::pair<std::string, std::string> cases[] = {
        {"a\r\nb\r\n", "a\r\nb\r\n"},
        {"a\r\nb", "a\r\nb\r\n"},
        {"a\rb\r", "a\r\nb\r\n"},
        {"one\ntwo", "one\ntwo\r\n"},     // a lone LF stays inside the line
        {"x\r\n\r\ny", "x\r\n\r\ny\r\n"}, // empty lines are kept
        {"", ""},
        {std::string("n\0ul", 4), std::string("n\0ul\r\n", 6)},
        {"\xC3\xA9t\xE9", "\xC3\xA9t\xE9\r\n"}, // bytes are not decoded
    };
    int i = 0;
    for (const auto& [content, expected] : cases) {
        // Each case gets its own file name, so no case reads another case's content.
        const auto file = dir / ("f" + std::to_string(i++) + ".txt");
        WriteFile(file, content);
        EXPECT_EQ(ReadTextFile(file.string()), expected);
    }
}

TEST(ReadTextFile, FailuresGiveEmptyTextWithoutWaiting) {
    TempDir dir;
    EXPECT_EQ(ReadTextFile((dir / "missing.html").string()), "");
    EXPECT_EQ(ReadTextFile(dir.path().string()), ""); // a folder
    EXPECT_EQ(ReadTextFile("/dev/zero"), "");         // endless device
    const auto fifo = dir / "pipe";
    // A plain blocking open of a FIFO waits for a writer, so this case hangs unless ReadTextFile
    // returns without that wait.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ReadTextFile(fifo.string()), ""); // no writer: must not block
}

TEST(ReadTextFile, RefusesFilesAboveTheSizeCap) {
    TempDir dir;
    const auto big = dir / "big.html";
    {
        // A sparse file: large on paper, cheap on disk.
        WriteFile(big, "x");
        // truncate grows the one-byte file to exactly one byte over kMaxTextFileBytes.
        ASSERT_EQ(::truncate(big.c_str(), static_cast<off_t>(kMaxTextFileBytes) + 1), 0);
    }
    EXPECT_EQ(ReadTextFile(big.string()), "");
    const auto fits = dir / "fits.html";
    WriteFile(fits, std::string(1 << 20, 'a'));
    // 1 MiB of 'a' with no line end comes back with one CRLF appended, hence the + 2.
    EXPECT_EQ(ReadTextFile(fits.string()).size(), (1u << 20) + 2);
}
