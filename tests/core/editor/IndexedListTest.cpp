/*
 * Tests ReadIndexedList, which turns the text of a URL list into its urls and a count of bad
 * lines. Table-driven cases cover line ends, byte order marks, headers, quoting, separators,
 * UTF-16 input built by the Utf16 helper, and rows without a URL. The last test reads 64 MB of
 * line breaks in a forked child whose address space is capped at 1 GB, so running out of memory
 * shows up as a failing exit status rather than ending the test process.
 */
#include "editor/IndexedList.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace varnolt {
namespace {

// Each case pairs its input with the exact urls expected, in order. A header names the URL column
// even when it is not first ("Seite;URL"); without a header, the first field of a row that holds a
// URL is taken. A quote still open at a line's end closes there, so the "lines\"" row yields
// nothing.
TEST(IndexedListTest, ReadsTheUrlsOfConsoleExportsAndPlainLists) {
    using Urls = std::vector<std::string>;
    struct Case {
        const char* name;
        std::string text;
        Urls urls;
    };
    const Case cases[] = {
        {"plain list, LF", "http://a.test/1\nhttps://a.test/2\n", {"http://a.test/1", "https://a.test/2"}},
        {"plain list, CR LF, blank rows, no final line end",
         "http://a.test/1\r\n\r\n  http://a.test/2  ",
         {"http://a.test/1", "http://a.test/2"}},
        {"old Mac line ends", "http://a.test/1\rhttp://a.test/2\r", {"http://a.test/1", "http://a.test/2"}},
        {"byte order mark and header",
         "\xEF\xBB\xBFURL,Last crawled\r\nhttp://a.test/1,2026-12-01\r\n",
         {"http://a.test/1"}},
        {"URL column not first, quoted",
         "\"Last crawled\",\"Top pages\"\n\"Dec 1, 2026\",\"http://a.test/x,y\"\n",
         {"http://a.test/x,y"}},
        {"quotes doubled inside a quoted field",
         "url\n\"http://a.test/say \"\"hi\"\"\"\n",
         {"http://a.test/say \"hi\""}},
        {"a quote open at the line's end ends its field there",
         "URL,Note\nhttp://a.test/1,\"two\nlines\"\nhttp://a.test/2,x\n",
         {"http://a.test/1", "http://a.test/2"}},
        {"semicolons", "Seite;URL\nHome;http://a.test/\n", {"http://a.test/"}},
        {"tabs", "URL\tClicks\nhttp://a.test/1\t5\n", {"http://a.test/1"}},
        {"no header: first URL field of each row", "2026-12-01,http://a.test/1\nnothing here\n", {"http://a.test/1"}},
        {"header column empty in a row", "URL,Clicks\n,5\nhttp://a.test/2,1\n", {"http://a.test/2"}},
        {"empty file", "", {}},
        {"header only", "URL\r\n", {}},
    };
    // Only urls is compared here; badLines is checked by the next test. The streamed name labels a
    // failing case.
    for (const Case& c : cases) EXPECT_EQ(ReadIndexedList(c.text).urls, c.urls) << c.name;
}

// Writes the byte order mark (FE FF for big-endian, FF FE for little-endian), then each code unit
// as two bytes in that order. For example, u'é' (0x00E9) becomes E9 00 little-endian and 00 E9
// big-endian.
std::string Utf16(const std::u16string& text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// Lists that used to swallow the rest of the file or mark nothing without
// a word: each URL is read, and the bad lines are counted.
TEST(IndexedListTest, HostileListsAreReadLineByLineAndTheirBadLinesCounted) {
    using Urls = std::vector<std::string>;
    struct Case {
        const char* name;
        std::string text;
        Urls urls;
        std::int64_t badLines;
    };
    // An unterminated quote or a stray quote costs one bad line, and the rows after it are still
    // read. Under a URL header, "not a url,5" and ",3" count as 2 bad lines. Blank rows, even
    // 200000 of them, count as none. The é read from UTF-16 comes out as the UTF-8 bytes C3 A9.
    const Case cases[] = {
        {"an unterminated quote in the second row",
         "URL\nhttp://a.test/1\n\"http://a.test/2\nhttp://a.test/3\nhttp://a.test/4\n",
         {"http://a.test/1", "http://a.test/2", "http://a.test/3", "http://a.test/4"},
         1},
        {"a stray quote inside a field",
         "http://a.test/1,\"x\nhttp://a.test/2\n",
         {"http://a.test/1", "http://a.test/2"},
         1},
        {"UTF-16 little-endian with its mark, as spreadsheets export",
         Utf16(u"URL\tClicks\r\nhttp://a.test/\u00e9\t3\r\nhttp://a.test/2\t1\r\n", false),
         {"http://a.test/\xC3\xA9", "http://a.test/2"},
         0},
        {"UTF-16 big-endian with its mark",
         Utf16(u"http://a.test/1\nhttp://a.test/2\n", true),
         {"http://a.test/1", "http://a.test/2"},
         0},
        {"rows without a URL under a URL header",
         "URL,Clicks\nnot a url,5\n,3\nhttp://a.test/1,1\n",
         {"http://a.test/1"},
         2},
        {"only line breaks",
         std::string(100000, '\n') + "http://a.test/1" + std::string(100000, '\r'),
         {"http://a.test/1"},
         0},
    };
    for (const Case& c : cases) {
        // Labels both expectations below with the case name.
        SCOPED_TRACE(c.name);
        const IndexedList list = ReadIndexedList(c.text);
        EXPECT_EQ(list.urls, c.urls);
        EXPECT_EQ(list.badLines, c.badLines);
    }
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// True under AddressSanitizer or ThreadSanitizer, detected through the GCC __SANITIZE_* macros or
// Clang's __has_feature. It is used only to skip the memory-limit test.
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// 64 MB of line breaks once took 4.8 GB, a stored row for every empty line.
// Read in a child held to 1 GB of address space, the list must still come
// through.
TEST(IndexedListTest, AListOfLineBreaksIsReadInBoundedMemory) {
    if (kSanitized) GTEST_SKIP() << "sanitizers reserve more address space than the limit allows";
    // Forking confines the address-space limit to the child. The parent keeps its own limits and
    // only inspects the exit status.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit limit{};
        // 1 << 30 bytes is 1 GiB, set as both the soft and the hard limit.
        limit.rlim_cur = limit.rlim_max = rlim_t{1} << 30;
        ::setrlimit(RLIMIT_AS, &limit);
        // The exit status carries the result: 0 for one URL and no bad lines, 2 for a wrong
        // result, and 3 for any exception, including std::bad_alloc under the limit. _exit ends
        // the child without running the inherited gtest teardown or atexit handlers.
        try {
            // 64u << 20 is 67,108,864 newline characters, then one URL line. The input alone takes
            // 64 MB of the 1 GB.
            const std::string text = std::string(64u << 20, '\n') + "http://a.test/1\n";
            const IndexedList list = ReadIndexedList(text);
            ::_exit(list.urls.size() == 1 && list.badLines == 0 ? 0 : 2);
        } catch (...) {
            ::_exit(3);
        }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal fails here, before its exit code is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
} // namespace varnolt
