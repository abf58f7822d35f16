// HTTP dates read as libcurl's date parser reads them.
#include <gtest/gtest.h>

#include <curl/curl.h>

#include <string>

#include "net/HttpDate.h"

namespace varnolt {
namespace {

// Each string must get the same value from ParseHttpDate as from curl_getdate, including whatever
// curl returns for a string it refuses. The list covers well-formed dates, fields out of range,
// other date formats, lower case, other zones, stray blanks, the empty string and plain text.
TEST(HttpDateTest, ReadsEveryDateAsLibcurlDoes) {
    // Each literal is copied into a std::string so the trace can concatenate it and curl_getdate
    // can be given c_str().
    for (const std::string date : {
             "Sun, 06 Nov 1994 08:49:37 GMT",
             "Thu, 01 Jan 1970 00:00:00 GMT",
             "Tue, 29 Feb 2000 23:59:59 GMT",
             "Sat, 31 Dec 2022 12:00:00 GMT",
             "Mon, 01 Mar 2100 00:00:01 GMT",
             "Wed, 31 Feb 2024 10:00:00 GMT", // past the month's end
             "Fri, 13 Dec 2999 23:59:59 GMT",
             "Fri, 13 Dec 1969 23:59:59 GMT", // before 1970
             "Fri, 13 Dec 3000 23:59:59 GMT",
             "Fri, 00 Dec 2020 10:00:00 GMT",
             "Fri, 32 Dec 2020 10:00:00 GMT",
             "Fri, 13 Dec 2020 24:00:00 GMT",
             "Fri, 13 Dec 2020 10:60:00 GMT",
             "Fri, 13 Dec 2020 10:00:60 GMT",
             "Fri, 13 Foo 2020 10:00:00 GMT",
             "Xyz, 13 Dec 2020 10:00:00 GMT",
             "fri, 13 dec 2020 10:00:00 gmt",
             "Fri, 13 Dec 2020 10:00:00 UTC",
             "Fri, 13 Dec 2020 10:00:00 +0200",
             "Fri, 1x Dec 2020 10:00:00 GMT",
             "Friday, 13-Dec-20 10:00:00 GMT", // RFC 850
             "Fri Dec 13 10:00:00 2020",       // asctime
             "Fri, 13 Dec 2020 10:00:00 GMT ",
             " Fri, 13 Dec 2020 10:00:00 GMT",
             "",
             "not a date",
         }) {
        // The quotes make leading and trailing blanks, and the empty string, visible in a failure
        // message.
        SCOPED_TRACE("'" + date + "'");
        // curl_getdate does not use its second argument, so nullptr is passed.
        EXPECT_EQ(ParseHttpDate(date), curl_getdate(date.c_str(), nullptr));
    }
}

} // namespace
} // namespace varnolt
