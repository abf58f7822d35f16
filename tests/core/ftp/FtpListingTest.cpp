/*
 * Checks the listing parser. ParseListLine reads one line of Unix ls, long-iso, Windows/IIS or
 * EPLF output into a name, a one-letter type, a size and a "YYYY-MM-DD hh:mm:ss" date, and returns
 * false for lines it cannot read. ParseListing reads a whole listing, plain or MLSD, drops the
 * lines it cannot use and keeps the rest in server order. Dates written without a year are placed
 * relative to kNow.
 */
#include <gtest/gtest.h>

#include "net/FtpListing.h"

namespace varnolt {
namespace {

// type is "-" for a file, "d" for a folder, "l" for a link and "c" for a device, as the cases
// below use them.
struct LineCase {
    const char* line;
    const char* name;
    const char* type;
    std::int64_t size;
    const char* date;
};

// "Now" for dates written without a year.
const DateTime kNow = DateTime::FromCivil(2024, 3, 10, 12, 0, 0);

TEST(FtpListingTest, ListLinesOfEveryServerForm) {
    // With kNow at 2024-03-10, Jan 05 falls in this year. Dec 24 is later than tomorrow,
    // 2024-03-11, so it goes back to 2023, while Mar 11 is tomorrow itself and stays 2024.
    // Two-digit Windows years 20 and 24 read as 2020 and 2024, and 12:01AM becomes 00:01. A
    // device's "1,   3" size column yields 3. EPLF's m fact is seconds since the Unix epoch, "/"
    // marks a folder, "r" a file and s its size.
    const LineCase cases[] = {
        // Unix, time instead of year: this year, or last year when later than tomorrow.
        {"-rw-r--r--   1 owner    group        1234 Jan 05 12:34 index.html", "index.html", "-", 1234,
         "2024-01-05 12:34:00"},
        {"-rw-r--r--   1 owner    group          10 Dec 24 08:00 old.htm", "old.htm", "-", 10, "2023-12-24 08:00:00"},
        {"-rw-r--r--   1 owner    group          10 Mar 11 08:00 tomorrow.htm", "tomorrow.htm", "-", 10,
         "2024-03-11 08:00:00"},
        // Unix with a year, names with spaces kept whole.
        {"-rw-r--r--    1 1000     1000       98765 Feb  3  2019 my page.html", "my page.html", "-", 98765,
         "2019-02-03 00:00:00"},
        {"drwxr-xr-x   2 user     group        4096 Jul 14  2020 sub folder", "sub folder", "d", 4096,
         "2020-07-14 00:00:00"},
        // No group column, links as their own kind without the target.
        {"-rw-r--r-- 1 ftp 512 Aug  1  2021 nogroup.txt", "nogroup.txt", "-", 512, "2021-08-01 00:00:00"},
        {"lrwxrwxrwx   1 root     root           6 Dec 13  2022 link -> a.html", "link", "l", 6, "2022-12-13 00:00:00"},
        {"lrwxrwxrwx   1 root     root          11 Dec 13  2022 dir link -> sub dir", "dir link", "l", 11,
         "2022-12-13 00:00:00"},
        // Devices and sticky/setuid bits.
        {"crw-rw-rw-   1 root     root       1,   3 Jan  1  2020 null", "null", "c", 3, "2020-01-01 00:00:00"},
        {"drwxrwxrwt   5 root     root        4096 Jan  2  2020 tmp", "tmp", "d", 4096, "2020-01-02 00:00:00"},
        // ISO dates (long-iso ls output).
        {"-rw-r--r-- 1 u g 77 2023-05-06 07:08 iso.html", "iso.html", "-", 77, "2023-05-06 07:08:00"},
        // Dot entries come through; the collector skips them by name.
        {"drwxr-xr-x   2 u g 4096 Jan  2  2020 .", ".", "d", 4096, "2020-01-02 00:00:00"},
        // Windows / IIS.
        {"01-05-20  12:34PM       <DIR>          Web Folder", "Web Folder", "d", 0, "2020-01-05 12:34:00"},
        {"11-30-2019  09:05AM             123456 default.asp", "default.asp", "-", 123456, "2019-11-30 09:05:00"},
        {"02-29-24  12:01AM                  7 midnight.htm", "midnight.htm", "-", 7, "2024-02-29 00:01:00"},
        // EPLF.
        {"+i8388621.29609,m824255902,/,\tdev", "dev", "d", 0, "1996-02-13 23:58:22"},
        {"+i8388621.44468,m839956783,r,s10376,\tRFCEPLF", "RFCEPLF", "-", 10376, "1996-08-13 17:19:43"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        FtpListEntry e;
        ASSERT_TRUE(ParseListLine(c.line, kNow, &e));
        EXPECT_EQ(e.name, c.name);
        EXPECT_EQ(e.type, c.type);
        EXPECT_EQ(e.size, c.size);
        EXPECT_EQ(e.date, c.date);
    }
}

// A header, a blank line, a bad month, a line without a name, a Windows line cut short and EPLF
// without the tab before the name all return false.
TEST(FtpListingTest, UnreadableLinesAreSkippedNotFatal) {
    const char* lines[] = {
        "total 12",
        "",
        "garbage line without any form",
        "drwxr-xr-x   2 user group 4096 Foo 99 12:34 bad date",
        "-rw-r--r--   1 owner group 1234 Jan 05 12:34", // no name
        "01-05-20  12:34PM",
        "+i1,m2,/,no-tab",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        FtpListEntry e;
        EXPECT_FALSE(ParseListLine(line, kNow, &e));
    }
    auto entries = ParseListing("total 8\r\n"
                                "drwxr-xr-x   2 u g 4096 Jan  2  2020 b\r\n"
                                "???\r\n"
                                "-rw-r--r--   1 u g 5 Jan  2  2020 a.html\r\n",
                                false, kNow);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "b"); // server order kept
    EXPECT_EQ(entries[1].name, "a.html");
}

// Parsed as MLSD, eight lines leave five entries: the cdir and pdir entries for . and .. are
// dropped, as is the line without a type fact. Fact names match regardless of case and fractional
// seconds in modify are dropped. A symbolic link becomes "l", an unknown OS type becomes "?", and
// an unreadable modify leaves the date empty. DateText is the date part alone, and empty when
// there is no date.
TEST(FtpListingTest, MlsdFacts) {
    auto entries = ParseListing("type=cdir;modify=20200101000000; .\r\n"
                                "type=pdir;modify=20200101000000; ..\r\n"
                                "modify=20261213003341;perm=radfwMT;size=3;type=file;unique=fe00g; a file.html\r\n"
                                "Type=DIR;Modify=20240102030405.123;UNIX.mode=0755; sub\r\n"
                                "type=OS.unix=slink:/target;size=7; link\r\n"
                                "type=OS.unix=blk; device\r\n"
                                "size=5; no type\r\n"
                                "type=file;size=9;modify=bogus; undated\r\n",
                                true, kNow);
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].name, "a file.html");
    EXPECT_EQ(entries[0].type, "-");
    EXPECT_EQ(entries[0].size, 3);
    EXPECT_EQ(entries[0].date, "2026-12-13 00:33:41");
    EXPECT_EQ(entries[0].DateText(), "2026-12-13");
    EXPECT_EQ(entries[1].type, "d");
    EXPECT_EQ(entries[1].date, "2024-01-02 03:04:05");
    EXPECT_EQ(entries[2].type, "l");
    EXPECT_EQ(entries[3].type, "?");
    EXPECT_EQ(entries[4].name, "undated");
    EXPECT_EQ(entries[4].date, "");
    EXPECT_EQ(entries[4].DateText(), "");
}

} // namespace
} // namespace varnolt
