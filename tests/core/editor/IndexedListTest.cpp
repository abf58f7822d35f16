#include "editor/IndexedList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnolt {
namespace {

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
        {"a quoted field over two lines stays one row",
         "URL,Note\nhttp://a.test/1,\"two\nlines\"\nhttp://a.test/2,x\n",
         {"http://a.test/1", "http://a.test/2"}},
        {"semicolons", "Seite;URL\nHome;http://a.test/\n", {"http://a.test/"}},
        {"tabs", "URL\tClicks\nhttp://a.test/1\t5\n", {"http://a.test/1"}},
        {"no header: first URL field of each row", "2026-12-01,http://a.test/1\nnothing here\n", {"http://a.test/1"}},
        {"header column empty in a row", "URL,Clicks\n,5\nhttp://a.test/2,1\n", {"http://a.test/2"}},
        {"empty file", "", {}},
        {"header only", "URL\r\n", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadIndexedList(c.text), c.urls) << c.name;
}

} // namespace
} // namespace varnolt
