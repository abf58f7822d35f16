#include "editor/NoCaseRanks.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <deque>
#include <limits>
#include <numeric>
#include <string>

#include "text/Case.h"

namespace varnolt {
namespace {

// Set in Entry::size when the text is the LowerCase copy of the original.
constexpr std::uint32_t kLowered = 0x80000000u;
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
// Ranges this short are finished by comparing their texts.
constexpr std::size_t kSmallRange = 24;
constexpr int kBuckets = 257; // 0: the text ends here; 1 + byte otherwise

// Eight bytes of a text, the first in the highest byte. (Sixteen were
// tried: fewer reads of the texts, but the larger entries cost more than
// that saved at ten million texts.)
using Key = std::uint64_t;
constexpr std::size_t kKeyBytes = 8;

unsigned char Lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

struct Entry {
    // The lowered bytes [keyAt, keyAt + 8) of the text, the first one in the
    // highest byte, zeros past its end.
    Key key;
    const char* text;
    std::uint32_t size;
    std::int32_t record;

    std::size_t Size() const { return size & ~kLowered; }
};

struct Range {
    std::size_t begin;
    std::size_t end;
    std::size_t depth; // every text in the range has the same lowered bytes before this
    std::size_t keyAt; // where the keys of the range start (depth - keyAt <= 8)
};

class Ranker {
public:
    explicit Ranker(std::size_t count) : entries_(count), same_(count, 0) {}

    std::vector<Entry> entries_;
    // same_[i]: sorted entry i has the same lowered text as entry i - 1.
    std::vector<std::uint8_t> same_;

    void Sort();

private:
    void Fill(Entry& e, std::size_t at);
    void Prefetch(std::size_t from, std::size_t to, std::size_t at) const;
    // Fills the keys of entries [from, to) at `at`, fetching ahead.
    void FillAll(std::size_t from, std::size_t to, std::size_t at);
    void Lowered(Entry& e);
    static unsigned Digit(const Entry& e, const Range& r) {
        if (r.depth >= e.Size()) return 0;
        return static_cast<unsigned>((e.key << (8 * (r.depth - r.keyAt))) >> 56) + 1;
    }
    static int CompareFrom(const Entry& a, const Entry& b, std::size_t depth);
    std::size_t CommonPrefix() const;
    // Moves r's depth past the bytes all its texts share.
    void SkipCommon(Range& r);
    void SmallSort(const Range& r);
    void Distribute(const Range& r, std::vector<Range>& work);

    std::deque<std::string> lowered_;
};

// Replaces the text by its LowerCase copy, which has the same length and
// the same bytes wherever the text is ASCII, so that what was compared so
// far stays true.
void Ranker::Lowered(Entry& e) {
    if (e.size & kLowered) return;
    lowered_.push_back(LowerCase(std::string_view(e.text, e.Size())));
    e.text = lowered_.back().data();
    e.size |= kLowered;
}

// The eight bytes with ASCII capitals made small, bytes beyond ASCII kept.
std::uint64_t LowerEight(std::uint64_t x) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    const std::uint64_t low = x & ~kHighBits;
    const std::uint64_t atLeastA = low + kOnes * (0x80 - 'A');
    const std::uint64_t aboveZ = low + kOnes * (0x7F - 'Z');
    const std::uint64_t capital = (atLeastA ^ aboveZ) & ~x & kHighBits;
    return x | (capital >> 2);
}

void Ranker::Fill(Entry& e, std::size_t at) {
    for (int pass = 0; pass < 2; ++pass) {
        Key raw = 0;
        const std::size_t size = e.Size();
        if (at + kKeyBytes <= size) {
            std::memcpy(&raw, e.text + at, kKeyBytes);
        } else if (at < size) {
            std::memcpy(&raw, e.text + at, size - at);
        }
        if ((raw & kHighBits) && !(e.size & kLowered)) {
            Lowered(e);
            continue;
        }
        raw = LowerEight(raw);
        // The first byte goes highest.
        if constexpr (std::endian::native == std::endian::little) raw = __builtin_bswap64(raw);
        e.key = raw;
        return;
    }
}

// Asks for the texts of entries [from, to) that go on past `at` to be
// fetched from there ahead of their use: the texts lie all over the model,
// so without this every read waits for memory on its own.
void Ranker::Prefetch(std::size_t from, std::size_t to, std::size_t at) const {
    for (std::size_t i = from; i < to; ++i)
        if (entries_[i].Size() > at) __builtin_prefetch(entries_[i].text + at);
}

int Ranker::CompareFrom(const Entry& a, const Entry& b, std::size_t depth) {
    const std::size_t n = std::min(a.Size(), b.Size());
    for (std::size_t i = depth; i < n; ++i) {
        const unsigned char x = Lower(static_cast<unsigned char>(a.text[i]));
        const unsigned char y = Lower(static_cast<unsigned char>(b.text[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.Size() == b.Size() ? 0 : (a.Size() < b.Size() ? -1 : 1);
}

// Bytes at the start that every text shares, once lowered; bytes beyond
// ASCII count only where they are the same bytes.
std::size_t Ranker::CommonPrefix() const {
    const Entry& first = entries_.front();
    std::size_t common = first.Size();
    for (const Entry& e : entries_) {
        common = std::min(common, e.Size());
        std::size_t i = 0;
        while (i + 8 <= common && std::memcmp(e.text + i, first.text + i, 8) == 0) i += 8;
        while (i < common) {
            const auto x = static_cast<unsigned char>(e.text[i]);
            const auto y = static_cast<unsigned char>(first.text[i]);
            if (x != y && (x >= 0x80 || y >= 0x80 || Lower(x) != Lower(y))) break;
            ++i;
        }
        common = i;
        if (common == 0) break;
    }
    return common;
}

void Ranker::FillAll(std::size_t from, std::size_t to, std::size_t at) {
    constexpr std::size_t kAhead = 16;
    Prefetch(from, std::min(to, from + kAhead), at);
    for (std::size_t i = from; i < to; ++i) {
        if (i + kAhead < to && entries_[i + kAhead].Size() > at) __builtin_prefetch(entries_[i + kAhead].text + at);
        Fill(entries_[i], at);
    }
}

void Ranker::SkipCommon(Range& r) {
    for (;;) {
        if (r.depth - r.keyAt == kKeyBytes) {
            FillAll(r.begin, r.end, r.depth);
            r.keyAt = r.depth;
        }
        const unsigned shift = 8 * static_cast<unsigned>(r.depth - r.keyAt);
        const Key first = entries_[r.begin].key << shift;
        Key diff = 0;
        std::size_t shortest = std::numeric_limits<std::size_t>::max();
        for (std::size_t i = r.begin; i < r.end; ++i) {
            diff |= (entries_[i].key << shift) ^ first;
            shortest = std::min(shortest, entries_[i].Size() - r.depth);
        }
        const std::size_t inKey = kKeyBytes - (r.depth - r.keyAt);
        std::size_t common = diff ? static_cast<std::size_t>(std::countl_zero(diff)) / 8 : inKey;
        common = std::min({common, inKey, shortest});
        if (common == 0) return;
        r.depth += common;
    }
}

void Ranker::SmallSort(const Range& r) {
    // The keys hold the texts up to keyEnd; only texts that go on past it
    // are read again, those beyond ASCII there as their lowered copies.
    const std::size_t keyEnd = r.keyAt + kKeyBytes;
    Prefetch(r.begin, r.end, keyEnd);
    for (std::size_t i = r.begin; i < r.end; ++i) {
        Entry& e = entries_[i];
        if (e.size & kLowered) continue;
        for (std::size_t k = keyEnd; k < e.Size(); ++k) {
            if (static_cast<unsigned char>(e.text[k]) >= 0x80) {
                Lowered(e);
                break;
            }
        }
    }
    const unsigned shift = 8 * static_cast<unsigned>(r.depth - r.keyAt);
    auto compare = [&](const Entry& a, const Entry& b) {
        const Key x = a.key << shift;
        const Key y = b.key << shift;
        if (x != y) return x < y ? -1 : 1;
        // Past the end of a text its key holds zeros, which a longer text
        // may hold too: the shorter one comes first.
        if (a.Size() <= keyEnd || b.Size() <= keyEnd) return a.Size() == b.Size() ? 0 : (a.Size() < b.Size() ? -1 : 1);
        return CompareFrom(a, b, keyEnd);
    };
    const auto first = entries_.begin() + static_cast<std::ptrdiff_t>(r.begin);
    const auto last = entries_.begin() + static_cast<std::ptrdiff_t>(r.end);
    std::sort(first, last, [&](const Entry& a, const Entry& b) { return compare(a, b) < 0; });
    for (std::size_t i = r.begin + 1; i < r.end; ++i) same_[i] = compare(entries_[i - 1], entries_[i]) == 0 ? 1 : 0;
}

// Orders the range by the byte at its depth, in place (American flag
// sort), and queues every bucket of more than one text for the next byte.
void Ranker::Distribute(const Range& r, std::vector<Range>& work) {
    std::size_t count[kBuckets] = {};
    for (std::size_t i = r.begin; i < r.end; ++i) ++count[Digit(entries_[i], r)];
    std::size_t next[kBuckets];
    std::size_t end[kBuckets];
    std::size_t at = r.begin;
    for (int b = 0; b < kBuckets; ++b) {
        next[b] = at;
        at += count[b];
        end[b] = at;
    }
    for (int b = 0; b < kBuckets; ++b) {
        while (next[b] < end[b]) {
            Entry e = entries_[next[b]];
            unsigned d = Digit(e, r);
            while (d != static_cast<unsigned>(b)) {
                std::swap(e, entries_[next[d]++]);
                d = Digit(e, r);
            }
            entries_[next[b]++] = e;
        }
    }
    // Texts that end here are equal to one another.
    for (std::size_t i = r.begin + 1; i < r.begin + count[0]; ++i) same_[i] = 1;
    std::size_t start = r.begin + count[0];
    for (int b = 1; b < kBuckets; ++b) {
        if (count[b] > 1) work.push_back({start, start + count[b], r.depth + 1, r.keyAt});
        start += count[b];
    }
}

void Ranker::Sort() {
    if (entries_.size() < 2) return;
    const std::size_t common = CommonPrefix();
    FillAll(0, entries_.size(), common);
    std::vector<Range> work{{0, entries_.size(), common, common}};
    while (!work.empty()) {
        Range r = work.back();
        work.pop_back();
        if (r.end - r.begin <= kSmallRange) {
            // The next short range's texts are fetched while this one is sorted.
            if (!work.empty() && work.back().end - work.back().begin <= kSmallRange)
                Prefetch(work.back().begin, work.back().end, work.back().keyAt + kKeyBytes);
            SmallSort(r);
            continue;
        }
        SkipCommon(r);
        Distribute(r, work);
    }
}

} // namespace

namespace {

Ranker Sorted(std::size_t count, const std::function<std::string_view(std::size_t)>& text) {
    Ranker ranker(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Texts are compared on their first 2 GB (the project file cannot
        // carry a longer one).
        const std::string_view t = text(i);
        const auto size = static_cast<std::uint32_t>(std::min<std::size_t>(t.size(), kLowered - 1));
        ranker.entries_[i] = {0, t.data(), size, static_cast<std::int32_t>(i)};
    }
    ranker.Sort();
    return ranker;
}

std::vector<std::int32_t> RanksOf(const Ranker& ranker) {
    const std::size_t count = ranker.entries_.size();
    std::vector<std::int32_t> ranks(count);
    std::int32_t rank = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0 && !ranker.same_[i]) ++rank;
        ranks[static_cast<std::size_t>(ranker.entries_[i].record)] = rank;
    }
    return ranks;
}

} // namespace

std::vector<std::int32_t> NoCaseRanks(std::size_t count, const std::function<std::string_view(std::size_t)>& text) {
    return RanksOf(Sorted(count, text));
}

std::vector<std::int32_t> NoCaseOrder(std::size_t count, const std::function<std::string_view(std::size_t)>& text,
                                      bool descending) {
    const Ranker ranker = Sorted(count, text);
    const auto& entries = ranker.entries_;
    const auto& same = ranker.same_;
    // Equal texts must come in position order. Runs of a few are put in
    // order where they stand; with longer runs (a column of few distinct
    // values) the counting sort by ranks does it in linear time.
    std::size_t run = 1;
    for (std::size_t i = 1; i < count; ++i) {
        run = same[i] ? run + 1 : 1;
        if (run > kSmallRange) return KeyOrder(RanksOf(ranker), descending);
    }
    std::vector<std::int32_t> order(count);
    auto out = order.begin();
    auto take = [&](std::size_t begin, std::size_t end) {
        const auto from = out;
        for (std::size_t i = begin; i < end; ++i) *out++ = entries[i].record;
        if (end - begin > 1) std::sort(from, out);
    };
    if (!descending) {
        for (std::size_t begin = 0; begin < count;) {
            std::size_t end = begin + 1;
            while (end < count && same[end]) ++end;
            take(begin, end);
            begin = end;
        }
    } else {
        for (std::size_t end = count; end > 0;) {
            std::size_t begin = end - 1;
            while (begin > 0 && same[begin]) --begin;
            take(begin, end);
            end = begin;
        }
    }
    return order;
}

std::vector<std::int32_t> KeyOrder(const std::vector<std::int32_t>& keys, bool descending) {
    const std::int32_t top = keys.empty() ? 0 : *std::max_element(keys.begin(), keys.end());
    std::vector<std::int32_t> start(static_cast<std::size_t>(top) + 2, 0);
    for (const std::int32_t key : keys) {
        const std::int32_t bucket = descending ? top - key : key;
        ++start[static_cast<std::size_t>(bucket) + 1];
    }
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<std::int32_t> order(keys.size());
    for (std::size_t row = 0; row < keys.size(); ++row) {
        const std::int32_t bucket = descending ? top - keys[row] : keys[row];
        order[static_cast<std::size_t>(start[static_cast<std::size_t>(bucket)]++)] = static_cast<std::int32_t>(row);
    }
    return order;
}

} // namespace varnolt
