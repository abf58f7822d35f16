#include "import/UrlKeyTable.h"

#include <gtest/gtest.h>

#include <string>

namespace varnolt {
namespace {

// Enough keys to grow the table many times over, past the size that takes
// huge pages; every key keeps its number and no absent key is found.
TEST(UrlKeyTableTest, KeysKeepTheirNumbersThroughGrowth) {
    UrlKeyTable table;
    EXPECT_EQ(table.Find("https://www.example.com/"), nullptr);
    const auto key = [](int i) {
        return "https://www.example.com/section" + std::to_string(i % 50) + "/page" + std::to_string(i) + ".html";
    };
    constexpr int kKeys = 200000;
    for (int i = 0; i < kKeys; ++i) {
        ASSERT_EQ(table.Find(key(i)), nullptr) << i;
        table.Insert(key(i), i % 3 == 0 ? -(i % 4) - 1 : i);
    }
    EXPECT_EQ(table.Size(), static_cast<std::size_t>(kKeys));
    for (int i = 0; i < kKeys; ++i) {
        const std::int32_t* value = table.Find(key(i));
        ASSERT_NE(value, nullptr) << i;
        EXPECT_EQ(*value, i % 3 == 0 ? -(i % 4) - 1 : i);
    }
    // Near misses: another letter case, one more character, the empty key.
    EXPECT_EQ(table.Find("https://www.example.com/section1/page1.HTML"), nullptr);
    EXPECT_EQ(table.Find(key(1) + "x"), nullptr);
    EXPECT_EQ(table.Find(""), nullptr);
    // A number can be changed through Find.
    *table.Find(key(7)) = 70;
    EXPECT_EQ(*table.Find(key(7)), 70);
    table.Clear();
    EXPECT_EQ(table.Size(), 0u);
    EXPECT_EQ(table.Find(key(7)), nullptr);
}

} // namespace
} // namespace varnolt
