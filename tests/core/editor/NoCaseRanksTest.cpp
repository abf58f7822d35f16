#include "editor/NoCaseRanks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "editor/ListOrder.h"

namespace varnolt {
namespace {

// The ranks a plain comparison sort with CompareTextNoCase gives.
std::vector<std::int32_t> ReferenceRanks(const std::vector<std::string>& texts) {
    std::vector<std::size_t> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return CompareTextNoCase(texts[a], texts[b]) < 0; });
    std::vector<std::int32_t> ranks(texts.size());
    std::int32_t rank = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && CompareTextNoCase(texts[order[i - 1]], texts[order[i]]) != 0) ++rank;
        ranks[order[i]] = rank;
    }
    return ranks;
}

std::vector<std::int32_t> Ranks(const std::vector<std::string>& texts) {
    return NoCaseRanks(texts.size(), [&](std::size_t i) { return std::string_view(texts[i]); });
}

// The positions a stable sort by the reference ranks gives, either way.
std::vector<std::int32_t> ReferenceOrder(const std::vector<std::string>& texts, bool descending) {
    const auto ranks = ReferenceRanks(texts);
    std::vector<std::int32_t> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
        const auto ra = ranks[static_cast<std::size_t>(a)];
        const auto rb = ranks[static_cast<std::size_t>(b)];
        return descending ? ra > rb : ra < rb;
    });
    return order;
}

// NoCaseOrder agrees with the reference in both directions, built in new
// memory and in that of an earlier order of another length.
void ExpectOrders(const std::vector<std::string>& texts) {
    const auto text = [&](std::size_t i) { return std::string_view(texts[i]); };
    for (const bool descending : {false, true}) {
        SCOPED_TRACE(descending ? "descending" : "ascending");
        const auto expected = ReferenceOrder(texts, descending);
        EXPECT_EQ(NoCaseOrder(texts.size(), text, descending), expected);
        for (const std::size_t earlier : {texts.size() / 2, texts.size() + 7}) {
            std::vector<std::int32_t> storage(earlier, -5);
            EXPECT_EQ(NoCaseOrder(texts.size(), text, descending, std::move(storage)), expected);
        }
    }
}

TEST(NoCaseRanks, SmallCasesAgreeWithTheComparison) {
    const std::string nul("a\0", 2);
    const std::string nulB("a\0b", 3);
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"only"},
        {"b", "A", "a", "B", ""},
        {"ab", "ABC", "abc", "a", "[", "`"},
        {nulB, "a", nul, "A", ""},
        {"\xC3\x84pfel", "\xC3\xA4pfel", "zebra", "\xC3\x84", "\xC3\xA4", "apfel"},
        // A capital LowerCase leaves alone, a cut sequence and a stray byte.
        {"\xC4\xB0stanbul", "istanbul", "ISTANBUL", "\xC3",
         "\xC3"
         "A",
         "\xFF"},
    };
    for (const auto& texts : cases) {
        SCOPED_TRACE(::testing::PrintToString(texts));
        EXPECT_EQ(Ranks(texts), ReferenceRanks(texts));
        ExpectOrders(texts);
    }
}

TEST(NoCaseRanks, ManyTextsWithLongSharedPartsAgreeWithTheComparison) {
    // Enough texts for the radix passes, built from pieces that make long
    // shared prefixes, case-only differences, texts that are prefixes of
    // others, NUL bytes and letters beyond ASCII at every offset.
    const std::vector<std::string> pieces = {"http://www.example-shop.com/",
                                             "HTTP://WWW.Example-Shop.com/",
                                             "garden/",
                                             "Garden/",
                                             "tools-product-",
                                             "a",
                                             "A",
                                             "b",
                                             "Z",
                                             "[",
                                             "@",
                                             "`",
                                             "{",
                                             "\x7F",
                                             std::string("\0", 1),
                                             "\xC3\x84",
                                             "\xC3\xA4",
                                             "\xC3",
                                             "/",
                                             "9",
                                             std::string(40, 'x')};
    std::mt19937 random(20061201);
    std::vector<std::string> texts;
    for (int i = 0; i < 20000; ++i) {
        std::string t;
        const int parts = static_cast<int>(random() % 7);
        for (int p = 0; p < parts; ++p) t += pieces[random() % pieces.size()];
        texts.push_back(std::move(t));
        // Exact and case-changed copies of an earlier text.
        if (i % 5 == 0 && !texts.empty()) texts.push_back(texts[random() % texts.size()]);
        if (i % 7 == 0) {
            std::string upper = texts[random() % texts.size()];
            for (char& c : upper) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
            texts.push_back(std::move(upper));
        }
    }
    EXPECT_EQ(Ranks(texts), ReferenceRanks(texts));
    // A seventh of the texts are empty: a long run of equal texts.
    ExpectOrders(texts);
    // Only short runs of equal texts, ordered where they stand.
    std::vector<std::string> fewTies;
    for (int i = 0; i < 3000; ++i) fewTies.push_back("http://t.test/" + std::to_string(i % 1200 * 7919 % 1200));
    for (int i = 0; i < 300; ++i)
        fewTies[static_cast<std::size_t>(i) * 10] = "HTTP://T.TEST/" + std::to_string(i % 150);
    ExpectOrders(fewTies);
}

TEST(NoCaseRanks, SharedStartsKeysReadAheadAndTiesPastThemAgreeWithTheComparison) {
    // Product URLs of a shop: a long shared start, then parts that tie over
    // one, two, three and four keys' worth of bytes.
    std::vector<std::string> shop;
    for (int i = 0; i < 400; ++i) {
        std::string url = "https://www.example-shop.com/";
        url += i % 3 == 0 ? "garden/" : "Garden/";
        url += std::string(static_cast<std::size_t>(i % 5) * 8, 'k');
        url += "product-" + std::to_string(i * 7919 % 400) + ".html";
        shop.push_back(std::move(url));
    }
    // The texts stop sharing their start only at the last one.
    auto lateChange = shop;
    lateChange.push_back("https://www.example-shop.com/");
    lateChange.push_back("a");
    // ... and at the first one beyond ASCII, in several steps.
    auto steps = shop;
    steps.insert(steps.begin() + 100, "https://www.example-SHOP.org/");
    steps.insert(steps.begin() + 200, "https://\xC3\x84");
    steps.push_back("http");
    // Ties that only bytes beyond ASCII after the keys tell apart, in short
    // and long ranges, with capitals LowerCase changes and leaves alone.
    std::vector<std::string> beyondAscii;
    const std::vector<std::string> tails = {
        "\xC3\x84pfel", "\xC3\xA4pfel", "apfel", "\xC3\x84", "\xC3\xA4",      "a\xC3\x84", "B",
        "Zebra",        "\xC4\xB0",     "i",     "\xC3",     "\xC3\x84x\xFF", ""};
    for (std::size_t depth : {3u, 8u, 13u, 21u, 40u}) {
        for (std::size_t t = 0; t < tails.size(); ++t) {
            beyondAscii.push_back("x" + std::string(depth, 'Q') + tails[t]);
            beyondAscii.push_back("X" + std::string(depth, 'q') + tails[(t * 7) % tails.size()]);
        }
    }
    // A list short enough to be ordered on its first keys at once, whose
    // texts tie over them and over the bytes read with them.
    std::vector<std::string> fewOfThem = {"b"};
    for (std::size_t t = 0; t < 11; ++t) {
        fewOfThem.push_back("x" + std::string(39, 'Q') + tails[t]);
        fewOfThem.push_back("X" + std::string(39, 'q') + tails[(t * 7) % tails.size()]);
    }
    for (const auto* texts : {&shop, &lateChange, &steps, &beyondAscii, &fewOfThem}) {
        SCOPED_TRACE(texts->size());
        EXPECT_EQ(Ranks(*texts), ReferenceRanks(*texts));
        ExpectOrders(*texts);
    }
}

} // namespace
} // namespace varnolt
