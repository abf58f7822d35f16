#include "editor/ListOrder.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>

#include "text/Case.h"

namespace varnolt {

namespace {

bool IsAscii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Three-way comparison ignoring letter case. ASCII texts are compared in
// place; others through LowerCase, which lowers ASCII the same way, so the
// order is the one of comparing LowerCase of both.
int CompareNoCase(std::string_view a, std::string_view b, bool asciiA, bool asciiB) {
    if (asciiA && asciiB) {
        const std::size_t n = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < n; ++i) {
            const auto x = static_cast<unsigned char>(AsciiLower(a[i]));
            const auto y = static_cast<unsigned char>(AsciiLower(b[i]));
            if (x != y) return x < y ? -1 : 1;
        }
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    }
    const std::string la = LowerCase(a);
    const std::string lb = LowerCase(b);
    return la.compare(lb) < 0 ? -1 : (la == lb ? 0 : 1);
}

const std::string& TextOf(const cvSiteMapItem* item, ListColumn column) {
    static const std::string empty;
    if (!item) return empty;
    switch (column) {
    case ListColumn::URL: return item->URL();
    case ListColumn::LastModified: return item->LastMod();
    case ListColumn::ChangeFreq: return item->ChangeFreq();
    case ListColumn::Title: return item->Title();
    default: return empty;
    }
}

std::vector<std::int32_t> TextKeys(const cvSiteMap& siteMap, ListColumn column) {
    const auto& items = siteMap.All();
    const std::size_t n = items.size();
    std::vector<std::string_view> texts(n);
    std::vector<std::uint8_t> ascii(n);
    for (std::size_t i = 0; i < n; ++i) {
        texts[i] = TextOf(items[i].get(), column);
        ascii[i] = IsAscii(texts[i]) ? 1 : 0;
    }
    std::vector<std::int32_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
        const auto ua = static_cast<std::size_t>(a);
        const auto ub = static_cast<std::size_t>(b);
        return CompareNoCase(texts[ua], texts[ub], ascii[ua] != 0, ascii[ub] != 0) < 0;
    });
    std::vector<std::int32_t> keys(n);
    std::int32_t key = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto here = static_cast<std::size_t>(order[i]);
        if (i > 0) {
            const auto before = static_cast<std::size_t>(order[i - 1]);
            if (CompareNoCase(texts[before], texts[here], ascii[before] != 0, ascii[here] != 0) != 0) ++key;
        }
        keys[here] = key;
    }
    return keys;
}

} // namespace

std::vector<std::int32_t> ListSortKeys(const cvSiteMap& siteMap, ListColumn column,
                                       std::span<const std::uint8_t> marks) {
    const auto& items = siteMap.All();
    switch (column) {
    case ListColumn::Priority: {
        std::vector<std::int32_t> keys(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) keys[i] = items[i] ? items[i]->Priority() : 0;
        return keys;
    }
    case ListColumn::Match: {
        std::vector<std::int32_t> keys(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) keys[i] = i < marks.size() && marks[i] ? 1 : 0;
        return keys;
    }
    default: return TextKeys(siteMap, column);
    }
}

} // namespace varnolt
