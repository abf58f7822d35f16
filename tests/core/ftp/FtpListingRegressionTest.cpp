// Listings that once crashed the parser or gave dates nothing could read
// back (found by fuzz/fuzz_ftp_listing.cpp; inputs in tests/data/fuzz-regressions).
#include <gtest/gtest.h>

#include <vector>

#include "TestPaths.h"
#include "net/FtpListing.h"

namespace varnolt {
namespace {

struct Expected {
    const char* name;
    const char* type;
    std::int64_t size;
    const char* date;
};

TEST(FtpListingRegressionTest, HostileListingsReadSafely) {
    const struct {
        const char* file;
        std::vector<Expected> entries;
    } cases[] = {
        // A clock with one-digit minutes read past the end of the text.
        {"ftp-list-one-digit-minutes.txt",
         {{"Sub Folder", "d", 0, "2020-01-05 12:03:00"}, {"page.htm", "-", 1024, "1999-12-31 09:05:00"}}},
        // A day the month does not have is an unknown date, not "2024-02-31".
        {"ftp-list-day-past-month-end.txt", {{"feb30.html", "-", 64, ""}, {"feb31.html", "-", 7, ""}}},
        // An EPLF time near the 64-bit limit overflowed.
        {"ftp-eplf-huge-time.txt", {{"huge.html", "-", 5, ""}, {"last.html", "-", 0, "9999-12-31 23:59:59"}}},
    };
    const DateTime now = DateTime::FromCivil(2024, 3, 10, 12, 0, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string text = test::ReadFile(test::DataDir() / "fuzz-regressions" / c.file);
        ASSERT_FALSE(text.empty());
        const FtpListingEntries entries = ParseListing(text, false, now);
        ASSERT_EQ(entries.size(), c.entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].name, c.entries[i].name);
            EXPECT_EQ(entries[i].type, c.entries[i].type);
            EXPECT_EQ(entries[i].size, c.entries[i].size);
            EXPECT_EQ(entries[i].date, c.entries[i].date);
        }
    }
}

} // namespace
} // namespace varnolt
