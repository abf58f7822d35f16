/*
 * Orders the editor's list by one column, producing either sort keys for each record or the record
 * positions in display order. Priority and Match are small whole-number keys, ordered by a
 * counting sort in KeyOrder. Text columns go through NoCaseRanks or NoCaseOrder and ignore letter
 * case. CompareTextNoCase gives the same order for just two texts.
 */
#include "editor/ListOrder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <string>
#include <string_view>
#include <utility>

#include "editor/NoCaseRanks.h"
#include "text/Case.h"

namespace varnolt {

namespace {

constexpr unsigned char LowerAscii(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

// A null item, or a column with no text such as Priority or Match, gives empty text, which sorts
// first.
std::string_view TextOf(const cvSiteMapItem* item, ListColumn column) {
    if (!item) return {};
    switch (column) {
    case ListColumn::URL: return item->URL();
    case ListColumn::LastModified: return item->LastMod();
    case ListColumn::ChangeFreq: return item->ChangeFreq();
    case ListColumn::Title: return item->Title();
    default: return {};
    }
}

std::vector<std::int32_t> TextKeys(const cvSiteMap& siteMap, ListColumn column) {
    const auto& items = siteMap.All();
    return NoCaseRanks(items.size(), [&](std::size_t i) { return TextOf(items[i].get(), column); });
}

} // namespace

int CompareTextNoCase(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    while (true) {
        // Equal bytes are equal letters: skip them eight at a time.
        while (i + 8 <= n) {
            std::uint64_t x = 0;
            std::uint64_t y = 0;
            std::memcpy(&x, a.data() + i, 8);
            std::memcpy(&y, b.data() + i, 8);
            if (x != y) {
                // On little-endian, the first differing byte holds the lowest set bit of x^y. For
                // example, a difference first at byte 3 sets a bit from 24 to 31, and dividing by
                // 8 gives offset 3. Elsewhere, the byte loop below finds the difference.
                if constexpr (std::endian::native == std::endian::little)
                    i += static_cast<std::size_t>(std::countr_zero(x ^ y)) / 8;
                break;
            }
            i += 8;
        }
        while (i < n && a[i] == b[i]) ++i;
        // When one text is a prefix of the other, the shorter comes first: "ab" before "abc".
        if (i == n) return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x >= 0x80 || y >= 0x80) {
            // Beyond ASCII: the order of the fully lowered texts.
            const std::string la = LowerCase(a);
            const std::string lb = LowerCase(b);
            const int c = la.compare(lb);
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        // Bytes such as 'A' and 'a' lower to the same letter, so the loop goes on past them and
        // returns to the eight-byte skip.
        if (LowerAscii(x) != LowerAscii(y)) return LowerAscii(x) < LowerAscii(y) ? -1 : 1;
        ++i;
    }
}

std::vector<std::int32_t> ListSortKeys(const cvSiteMap& siteMap, ListColumn column,
                                       std::span<const std::uint8_t> marks) {
    const auto& items = siteMap.All();
    switch (column) {
    case ListColumn::Priority: {
        std::vector<std::int32_t> keys(items.size());
        // A null item gets key 0, and Priority is otherwise used as the key as it stands. KeyOrder
        // makes one bucket for each value from 0 to the largest key.
        for (std::size_t i = 0; i < items.size(); ++i) keys[i] = items[i] ? items[i]->Priority() : 0;
        return keys;
    }
    case ListColumn::Match: {
        std::vector<std::int32_t> keys(items.size());
        // Marked records get 1 and unmarked ones 0, so unmarked records sort first. Records past
        // the end of `marks` count as unmarked.
        for (std::size_t i = 0; i < items.size(); ++i) keys[i] = i < marks.size() && marks[i] ? 1 : 0;
        return keys;
    }
    default: return TextKeys(siteMap, column);
    }
}

std::vector<std::int32_t> ListSortOrder(const cvSiteMap& siteMap, ListColumn column, bool descending,
                                        std::span<const std::uint8_t> marks, std::vector<std::int32_t> storage) {
    switch (column) {
    case ListColumn::Priority:
    case ListColumn::Match: return KeyOrder(ListSortKeys(siteMap, column, marks), descending, std::move(storage));
    default: {
        const auto& items = siteMap.All();
        // Reads the order straight off the sorted texts, which is cheaper than ranking them first
        // and then counting-sorting the ranks.
        return NoCaseOrder(
            items.size(), [&](std::size_t i) { return TextOf(items[i].get(), column); }, descending,
            std::move(storage));
    }
    }
}

} // namespace varnolt
