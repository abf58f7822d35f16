// UTF-8 checks on page texts, which read mostly-ASCII text a word at a time.
#include <gtest/gtest.h>

#include <string>

#include "text/Utf8.h"

namespace varnolt {
namespace {

TEST(Utf8Test, ValidityWhereverASequenceStandsInTheText) {
    struct Case {
        const char* bytes;
        bool valid;
    };
    for (const Case& c : {
             Case{"\xC3\xA9", true}, Case{"\xE2\x82\xAC", true}, Case{"\xF0\x9F\x98\x80", true},
             Case{"\xC3", false},             // cut off
             Case{"\x80", false},             // stray continuation byte
             Case{"\xE2\x82", false},         // cut off
             Case{"\xC0\xAF", false},         // overlong
             Case{"\xED\xA0\x80", false},     // surrogate
             Case{"\xF4\x90\x80\x80", false}, // beyond U+10FFFF
         }) {
        // Before, inside and after the first eight-byte words, and at the end.
        for (std::size_t before = 0; before <= 17; ++before) {
            for (std::size_t after : {0u, 1u, 9u}) {
                const std::string text = std::string(before, 'a') + c.bytes + std::string(after, 'b');
                EXPECT_EQ(IsValidUtf8(text), c.valid) << before << " + " << c.bytes << " + " << after;
            }
        }
    }
    EXPECT_TRUE(IsValidUtf8(""));
    EXPECT_TRUE(IsValidUtf8(std::string(64, 'x')));
}

} // namespace
} // namespace varnolt
