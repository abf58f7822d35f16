// Reading import sources: plain and gzip bytes, line ends, byte-order
// marks, over-long lines, damaged data, and telling the formats apart.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "GzipForTest.h"
#include "TestPaths.h"
#include "import/ByteStream.h"
#include "import/ImportFormat.h"
#include "import/LineReader.h"

namespace varnolt {
namespace {

using test::Gzip;

// Reads every line, requires the line numbers to run 1, 2, 3 with no gap, collects the texts and,
// when asked, the tooLong flags. Once reading ends it requires the reported fraction read to be
// exactly 1.0.
std::vector<std::string> AllLines(std::unique_ptr<ByteStream> stream, std::vector<bool>* tooLong = nullptr) {
    LineReader reader(std::move(stream));
    std::vector<std::string> lines;
    LineReader::Line line;
    std::int64_t expected = 0;
    while (reader.Next(line)) {
        EXPECT_EQ(line.number, ++expected);
        lines.emplace_back(line.text);
        if (tooLong) tooLong->push_back(line.tooLong);
    }
    EXPECT_DOUBLE_EQ(reader.FractionRead(), 1.0);
    return lines;
}

TEST(LineReaderTest, PlainGzipCrLfAndBomReadTheSame) {
    const std::vector<std::string> want = {"first", "", "third line", "last"};
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::string lf = "first\n\nthird line\nlast\n";
    // No line end after "last", so the last line must be read without one.
    const std::string crlf = "first\r\n\r\nthird line\r\nlast";
    const std::string bom = "\xEF\xBB\xBF" + lf;
    for (const Case& c : {
             Case{"LF", lf},
             Case{"CR LF, no final line end", crlf},
             Case{"byte-order mark", bom},
             Case{"gzip", Gzip(crlf)},
             Case{"gzip with a byte-order mark", Gzip(bom)},
             // Archive indexes are often many members end to end; zero
             // padding after the last one ends the data.
             Case{"gzip members", Gzip("first\n\nthi") + Gzip("rd line\nlast\n") + std::string(10, '\0')},
         }) {
        SCOPED_TRACE(c.name);
        auto stream = ByteStream::FromBytes(c.bytes);
        EXPECT_EQ(AllLines(std::move(stream)), want);
    }
    // Empty input and a gzip of empty input both give no lines at all.
    EXPECT_TRUE(AllLines(ByteStream::FromBytes("")).empty());
    EXPECT_TRUE(AllLines(ByteStream::FromBytes(Gzip(""))).empty());
}

TEST(LineReaderTest, OverLongLinesAreCutAndTheNextLineReadsWhole) {
    // Three times the line limit plus 17 bytes, so one line spans several buffer fills.
    const std::string huge(kMaxImportLineBytes * 3 + 17, 'x');
    const std::string exact(kMaxImportLineBytes, 'y');
    std::vector<bool> tooLong;
    // Large enough to cross the reader's buffer more than once.
    std::string bytes = "a\n" + huge + "\r\nb\n" + exact + "\n" + huge;
    // Forty short lines follow, making 45 lines in all: a, huge, b, exact, huge, then line0 to
    // line39.
    for (int i = 0; i < 40; ++i) bytes += "\nline" + std::to_string(i);
    const auto lines = AllLines(ByteStream::FromBytes(Gzip(bytes)), &tooLong);
    ASSERT_EQ(lines.size(), 45u);
    EXPECT_EQ(lines[0], "a");
    // An over-long line keeps its first kMaxImportLineBytes bytes and is flagged; the rest is
    // dropped, so the next line reads whole as "b".
    EXPECT_EQ(lines[1], std::string(kMaxImportLineBytes, 'x'));
    EXPECT_TRUE(tooLong[1]);
    EXPECT_EQ(lines[2], "b");
    EXPECT_FALSE(tooLong[2]);
    // A line of exactly the limit is whole and not flagged.
    EXPECT_EQ(lines[3], exact);
    EXPECT_FALSE(tooLong[3]);
    EXPECT_TRUE(tooLong[4]);
    EXPECT_EQ(lines[44], "line39");
}

TEST(LineReaderTest, DamagedOrCutGzipDataIsAReadError) {
    const std::string whole = Gzip(std::string(5000, 'a') + "\nb\n");
    std::string damaged = whole;
    // Flips bits in two bytes past the start; the second input is the first half of the gzip data.
    damaged[20] = static_cast<char>(damaged[20] ^ 0x55);
    damaged[21] = static_cast<char>(damaged[21] ^ 0x55);
    for (const std::string& bytes : {damaged, whole.substr(0, whole.size() / 2)}) {
        LineReader reader(ByteStream::FromBytes(bytes));
        LineReader::Line line;
        // The error comes while the lines are read.
        EXPECT_THROW(while (reader.Next(line)){}, ImportReadError);
    }
}

TEST(ByteStreamTest, OnlyRegularFilesAreOpened) {
    test::TempDir dir;
    test::WriteFile(dir / "a.txt", "x\n");
    EXPECT_NO_THROW(ByteStream::OpenFile((dir / "a.txt").string()));
    EXPECT_THROW(ByteStream::OpenFile((dir / "missing.txt").string()), ImportReadError);
    // A missing file, a directory and a device file all throw ImportReadError.
    EXPECT_THROW(ByteStream::OpenFile(dir.path().string()), ImportReadError);
    EXPECT_THROW(ByteStream::OpenFile("/dev/zero"), ImportReadError);
}

// Reads the format sample of in-memory bytes, as detection sees it.
FormatSample Sample(const std::string& bytes) {
    auto stream = ByteStream::FromBytes(bytes);
    return ReadFormatSample(*stream);
}

TEST(ImportFormatTest, DetectsEachFormatAndRefusesWhatIsNoneOfThem) {
    const std::string log = R"(1.2.3.4 - - [01/Feb/2024:08:00:01 +0000] "GET / HTTP/1.1" 200 5 "-" "-")"
                            "\n";
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<ImportFormat> format;
    };
    for (const Case& c : {
             // A list of '#' comments, URLs and paths is a URL list, and so are blank lines alone.
             Case{"list", "# pages\nhttps://www.example.com/\n/a.html\n", ImportFormat::UrlList},
             Case{"empty list", "\n\n", ImportFormat::UrlList},
             Case{"log", log + log + "garbage\n", ImportFormat::AccessLog},
             Case{"gzip log", Gzip(log), ImportFormat::AccessLog},
             Case{"cdx with header", " CDX N b a m s k r M S V g\n", ImportFormat::Cdx},
             Case{"cdx", "com,example)/ 20240102030405 http://www.example.com/ text/html 200 - - - 1 2 f\n",
                  ImportFormat::Cdx},
             Case{"cdxj",
                  R"(com,example)/ 20240102030405 {"url": "http://www.example.com/"})"
                  "\n",
                  ImportFormat::Cdx},
             Case{"sitemap", "\xEF\xBB\xBF  <?xml version=\"1.0\"?>\n<urlset/>", ImportFormat::Sitemap},
             Case{"prose", "Dear site owner,\nthese are my pages.\n", std::nullopt},
             Case{"binary", std::string("PK\x03\x04\0\0\0", 7), std::nullopt},
             Case{"UTF-16", std::string("\xFF\xFEh\0t\0t\0p\0", 10), std::nullopt},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DetectImportFormat(Sample(c.bytes)), c.format);
    }
}

TEST(ImportFormatTest, ASampleFitsItsFormatOnlyWhenMostOfItReads) {
    const std::string list = "https://www.example.com/\nhttps://www.example.com/a.html\nnot a url\n";
    const FormatSample sample = Sample(list);
    const FormatSample::Line* bad = nullptr;
    EXPECT_TRUE(SampleFits(sample, ImportFormat::UrlList, &bad));
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->number, 3);
    EXPECT_FALSE(SampleFits(sample, ImportFormat::AccessLog, &bad));
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->number, 1);
    EXPECT_FALSE(SampleFits(sample, ImportFormat::Cdx, &bad));
    EXPECT_FALSE(SampleFits(sample, ImportFormat::Sitemap, &bad));
    // Mostly broken lines: not a list either.
    EXPECT_FALSE(SampleFits(Sample("a b\nc d\nhttps://www.example.com/\n"), ImportFormat::UrlList, &bad));
    // An empty sample fits.
    EXPECT_TRUE(SampleFits(Sample(""), ImportFormat::AccessLog, &bad));
    // A NUL byte makes the sample fit no list.
    EXPECT_FALSE(SampleFits(Sample(std::string("x\0y", 3)), ImportFormat::UrlList, &bad));

    // Every format's name parses back to the same format.
    for (const ImportFormat format : kImportFormats)
        EXPECT_EQ(ParseImportFormat(std::string(ImportFormatName(format))), format);
    EXPECT_EQ(ParseImportFormat("CDX"), ImportFormat::Cdx);
    // An unknown name gives an empty optional.
    EXPECT_FALSE(ParseImportFormat("csv"));
}

} // namespace
} // namespace varnolt
