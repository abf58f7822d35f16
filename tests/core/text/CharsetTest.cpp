/*
 * Tests DecodePageText, which turns page bytes plus an optional Content-Type header into UTF-8. It
 * also tests DecodeOwnedPageText, which takes the bytes by value and must give the same result.
 * The order checked is: a byte order mark, then the header charset, then a meta declaration within
 * the first 4 KB, then the bytes as UTF-8 if valid, else windows-1252. Bytes that cannot be
 * decoded give U+FFFD rather than an error.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "text/Charset.h"

using namespace varnolt;

namespace {
// U+FFFD, the replacement character, encoded as UTF-8.
const std::string kFffd = "\xEF\xBF\xBD";
}

TEST(DecodePageText, ByteOrderMarksDecideFirst) {
    // A UTF-8 mark overrides an iso-8859-1 header. UTF-16 marks in either byte order decode 0x20AC
    // to € and the surrogate pair D83D DE00 to U+1F600. Each unpaired surrogate, or an odd final
    // byte, becomes one U+FFFD.
    const struct {
        std::string bytes;
        std::string header;
        std::string expected;
    } cases[] = {
        {"\xEF\xBB\xBF"
         "caf\xC3\xA9",
         "text/html; charset=iso-8859-1", "caf\xC3\xA9"},
        {"\xEF\xBB\xBF"
         "bad\xFF",
         "", "bad" + kFffd},
        {std::string("\xFF\xFEh\0i\0\xAC\x20", 8), "", "hi\xE2\x82\xAC"},
        {std::string("\xFE\xFF\0h\0i\x20\xAC", 8), "", "hi\xE2\x82\xAC"},
        {std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "", "\xF0\x9F\x98\x80"}, // surrogate pair
        {std::string("\xFF\xFE\x00\xDEx\0", 6), "", kFffd + "x"},             // lone low surrogate
        {std::string("\xFF\xFE\x3D\xD8x\0", 6), "", kFffd + "x"},             // lone high surrogate
        {std::string("\xFF\xFEh\0i", 5), "", "h" + kFffd},                    // odd last byte
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodePageText(c.bytes, c.header), c.expected);
        EXPECT_EQ(DecodeOwnedPageText(std::string(c.bytes), c.header), c.expected);
    }
}

// us-ascii in the header maps 0x93 and 0x94 to curly quotes, as windows-1252 does. windows-1251
// maps 0xC0 to U+0410, and koi8-r maps 0xE1 to that same letter. An unknown name or an empty
// charset= falls back to windows-1252, so 0x80 gives €. With utf-8//TRANSLIT the expected result
// for 0x80 is U+FFFD instead.
TEST(DecodePageText, DeclaredCharsets) {
    const std::string meta1251 = "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                                 "charset=windows-1251\"></head>\xC0</html>";
    // In Shift_JIS, 82 A0 is U+3042. The bad pair 85 40 gives U+FFFD followed by its second byte
    // as @, and a lone trailing 82 gives one more U+FFFD.
    const struct {
        std::string bytes;
        std::string header;
        std::string expected;
    } cases[] = {
        {"caf\xE9", "text/html; charset=ISO-8859-1", "caf\xC3\xA9"},
        {"\x93q\x94", "text/html;charset=\"us-ascii\"", "\xE2\x80\x9Cq\xE2\x80\x9D"},
        {"\xC0", "text/html; charset='windows-1251'", "\xD0\x90"},
        // The header wins over the page's own declaration.
        {"<meta charset=\"utf-8\">\xE9", "text/html; charset=iso-8859-1", "<meta charset=\"utf-8\">\xC3\xA9"},
        {meta1251, "text/html", std::string(meta1251).replace(meta1251.find('\xC0'), 1, "\xD0\x90")},
        {"<META CHARSET=shift_jis>\x82\xA0", "", "<META CHARSET=shift_jis>\xE3\x81\x82"},
        {"<meta charset='iso-8859-2'>\xB1", "", "<meta charset='iso-8859-2'>\xC4\x85"},
        {"<meta name=\"charset-note\" charset=\"koi8-r\">\xE1", "",
         "<meta name=\"charset-note\" charset=\"koi8-r\">\xD0\x90"},
        // Declared UTF-8 with broken bytes: replacement characters.
        {"<meta charset=utf-8>a\xFF"
         "b\xE2\x82",
         "", "<meta charset=utf-8>a" + kFffd + "b" + kFffd + kFffd},
        // A page claiming UTF-16 in its own markup is read as UTF-8.
        {"<meta charset=\"utf-16\">\xC3\xA9", "", "<meta charset=\"utf-16\">\xC3\xA9"},
        // Unknown names and names dressed up as iconv options.
        {"<meta charset=\"klingon\">\x80", "", "<meta charset=\"klingon\">\xE2\x82\xAC"},
        {"\x80", "text/html; charset=utf-8//TRANSLIT", kFffd},
        {"\x80", "text/html; charset=", "\xE2\x82\xAC"},
        // Shift_JIS with an invalid byte pair in the middle, and cut off at the end.
        {"\x82\xA0\x85\x40\x82\xA0\x82", "text/html; charset=shift_jis",
         "\xE3\x81\x82" + kFffd + "@\xE3\x81\x82" + kFffd},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodePageText(c.bytes, c.header), c.expected) << c.bytes << " / " << c.header;
        // Handed over, bytes that need decoding are decoded all the same.
        EXPECT_EQ(DecodeOwnedPageText(std::string(c.bytes), c.header), c.expected) << c.bytes << " / " << c.header;
    }
}

TEST(DecodePageText, UndeclaredPagesKeepUtf8ElseWindows1252) {
    EXPECT_EQ(DecodePageText("plain ascii"), "plain ascii");
    EXPECT_EQ(DecodePageText("Gr\xC3\xBC\xC3\x9F"
                             "e \xE2\x82\xAC"),
              "Gr\xC3\xBC\xC3\x9F"
              "e \xE2\x82\xAC");
    // Not valid UTF-8, so each byte is read as windows-1252: FC is ü, DF is ß and 80 is €. 81,
    // unassigned in that table, passes through as U+0081.
    EXPECT_EQ(DecodePageText("Gr\xFC\xDF"
                             "e \x80 \x81"),
              "Gr\xC3\xBC\xC3\x9F"
              "e \xE2\x82\xAC \xC2\x81");
    EXPECT_EQ(DecodePageText(""), "");
    // A declaration beyond the first 4 KB is not looked at.
    const std::string late = std::string(5000, ' ') + "<meta charset=\"koi8-r\">\xE1";
    EXPECT_EQ(DecodePageText(late), std::string(5000, ' ') + "<meta charset=\"koi8-r\">\xC3\xA1");
}

TEST(DecodePageText, JunkInAnyCharsetNeverFails) {
    // A fixed seed gives the same inputs every run: 50 random inputs of up to 2999 bytes for each
    // header.
    std::mt19937 rng(7);
    const char* headers[] = {"",
                             "text/html; charset=utf-8",
                             "text/html; charset=shift_jis",
                             "text/html; charset=euc-jp",
                             "text/html; charset=iso-2022-jp",
                             "text/html; charset=utf-16",
                             "text/html; charset=gb18030",
                             "text/html; charset=big5"};
    for (const char* header : headers) {
        for (int round = 0; round < 50; ++round) {
            std::string junk(rng() % 3000, '\0');
            for (char& ch : junk) ch = static_cast<char>(rng());
            const std::string out = DecodePageText(junk, header);
            EXPECT_EQ(DecodeOwnedPageText(std::string(junk), header), out) << header;
            // Decoding the output again as UTF-8 must return it unchanged, which holds only if it
            // is already valid UTF-8.
            EXPECT_EQ(DecodePageText(out, "text/html; charset=utf-8"), out)
                << "result must be valid UTF-8 for " << header;
        }
    }
}
