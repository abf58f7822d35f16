#include "editor/NoCaseRanks.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <deque>
#include <limits>
#include <memory>
#include <new>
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
// Keys after the first one read while the text is at hand (see
// Ranker::next_): together they hold the 32 bytes after the texts' shared
// start, which tell most URLs of a site apart.
constexpr std::size_t kNextKeys = 3;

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

// Leaves the elements of the large sort arrays uninitialised: they are all
// written before they are read, and zeroing first would be one more pass
// over hundreds of megabytes at ten million texts.
template <typename T>
struct UninitialisedAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <typename U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
    template <typename U>
    void construct(U* at) noexcept {
        ::new (static_cast<void*>(at)) U;
    }
};

struct Range {
    std::size_t begin;
    std::size_t end;
    std::size_t depth; // every text in the range has the same lowered bytes before this
    std::size_t keyAt; // where the keys of the range start (depth - keyAt <= 8)
};

class Ranker {
public:
    explicit Ranker(std::size_t count) : entries_(count), same_(count, 0), next_(count * kNextKeys) {}

    std::vector<Entry, UninitialisedAllocator<Entry>> entries_;
    // same_[i]: sorted entry i has the same lowered text as entry i - 1.
    std::vector<std::uint8_t> same_;

    // Takes the texts and reads their keys where they stop sharing a start.
    void Take(const std::function<std::string_view(std::size_t)>& text);
    void Sort();

private:
    // The key of e at `at` (e's text may be replaced by its lowered copy).
    Key KeyAt(Entry& e, std::size_t at);
    void Fill(Entry& e, std::size_t at) { e.key = KeyAt(e, at); }
    void Prefetch(std::size_t from, std::size_t to, std::size_t at) const;
    // Fills the keys of entries [from, to) at `at`, fetching ahead.
    void FillAll(std::size_t from, std::size_t to, std::size_t at);
    // Fills the keys of entries [from, to) from next_: their keys at
    // common_ + 8 * (1 + which).
    void FillNext(std::size_t from, std::size_t to, std::size_t which);
    // Reads the first key of entry i at `common` and the ones after it.
    void FillFirst(std::size_t i, std::size_t common);
    void Lowered(Entry& e);
    static unsigned Digit(const Entry& e, const Range& r) {
        if (r.depth >= e.Size()) return 0;
        return static_cast<unsigned>((e.key << (8 * (r.depth - r.keyAt))) >> 56) + 1;
    }
    static int CompareFrom(const Entry& a, const Entry& b, std::size_t depth);
    static int CompareRest(const Entry& a, const Entry& b, std::size_t from);
    // Moves r's depth past the bytes all its texts share.
    void SkipCommon(Range& r);
    void SmallSort(const Range& r);
    void Distribute(const Range& r, std::vector<Range>& work);

    std::deque<std::string> lowered_;
    // The lowered bytes at the start that every text shares.
    std::size_t common_ = 0;
    // next_[k * count + record]: the key of the record's text at
    // common_ + 8 * (1 + k), read with the first one while the text was at
    // hand. The sort needs them once the keys before are used up, in an
    // order that no longer follows the texts' places in memory: from these
    // arrays (one for each k) rather than from the texts spread over the
    // whole model, that read misses far less (most of all at millions of texts, whose pages
    // the processor cannot keep track of).
    std::vector<Key, UninitialisedAllocator<Key>> next_;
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

Key Ranker::KeyAt(Entry& e, std::size_t at) {
    for (;;) {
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
        return raw;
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

// How many of the first `common` bytes of a text are the same as those of
// `first`, once lowered; bytes beyond ASCII count only where they are the
// same bytes.
std::size_t SharedStart(const char* text, const char* first, std::size_t common) {
    std::size_t i = 0;
    while (i + 8 <= common && std::memcmp(text + i, first + i, 8) == 0) i += 8;
    while (i < common) {
        const auto x = static_cast<unsigned char>(text[i]);
        const auto y = static_cast<unsigned char>(first[i]);
        if (x != y && (x >= 0x80 || y >= 0x80 || Lower(x) != Lower(y))) break;
        ++i;
    }
    return i;
}

void Ranker::FillAll(std::size_t from, std::size_t to, std::size_t at) {
    constexpr std::size_t kAhead = 16;
    Prefetch(from, std::min(to, from + kAhead), at);
    for (std::size_t i = from; i < to; ++i) {
        if (i + kAhead < to && entries_[i + kAhead].Size() > at) __builtin_prefetch(entries_[i + kAhead].text + at);
        Fill(entries_[i], at);
    }
}

void Ranker::FillNext(std::size_t from, std::size_t to, std::size_t which) {
    constexpr std::size_t kAhead = 16;
    const Key* keys = next_.data() + which * entries_.size();
    const auto at = [&](std::size_t i) { return static_cast<std::size_t>(entries_[i].record); };
    for (std::size_t i = from; i < to; ++i) {
        if (i + kAhead < to) __builtin_prefetch(keys + at(i + kAhead));
        entries_[i].key = keys[at(i)];
    }
}

void Ranker::FillFirst(std::size_t i, std::size_t common) {
    Entry& e = entries_[i];
    Fill(e, common);
    for (std::size_t k = 0; k < kNextKeys; ++k) next_[k * entries_.size() + i] = KeyAt(e, common + kKeyBytes * (1 + k));
}

void Ranker::SkipCommon(Range& r) {
    for (;;) {
        if (r.depth - r.keyAt == kKeyBytes) {
            const std::size_t past = (r.depth - common_) / kKeyBytes; // keys used up
            if (past <= kNextKeys)
                FillNext(r.begin, r.end, past - 1);
            else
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

// Compares two texts that go on past `from` and agree before it, from
// there on. Where either rest goes beyond ASCII, the rests compare as their
// LowerCase copies: a text not lowered yet has ASCII bytes just before
// `from` (its key), so the copy of its rest is the rest of its whole copy.
int Ranker::CompareRest(const Entry& a, const Entry& b, std::size_t from) {
    const std::string_view x(a.text + from, a.Size() - from);
    const std::string_view y(b.text + from, b.Size() - from);
    const auto needsCopy = [](const Entry& e, std::string_view rest) {
        if (e.size & kLowered) return false;
        for (const char c : rest)
            if (static_cast<unsigned char>(c) >= 0x80) return true;
        return false;
    };
    if (!needsCopy(a, x) && !needsCopy(b, y)) return CompareFrom(a, b, from);
    const std::string lx = (a.size & kLowered) ? std::string(x) : LowerCase(x);
    const std::string ly = (b.size & kLowered) ? std::string(y) : LowerCase(y);
    const int c = lx.compare(ly);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void Ranker::SmallSort(const Range& r) {
    // The keys hold the texts up to keyEnd; a text is read again only where
    // its key ties with another's and both go on past it (in a site's URLs,
    // seldom), so nothing of the range is fetched ahead.
    const std::size_t keyEnd = r.keyAt + kKeyBytes;
    // The bytes before the depth are the same in the whole range; a range
    // as deep as its keys are long has nothing left to tell in them (a
    // shift by the key's whole width would be undefined).
    const unsigned shift = 8 * static_cast<unsigned>(r.depth - r.keyAt);
    const auto rest = [shift](Key key) { return shift >= 8 * sizeof(Key) ? Key{0} : Key(key << shift); };
    auto compare = [&](const Entry& a, const Entry& b) {
        const Key x = rest(a.key);
        const Key y = rest(b.key);
        if (x != y) return x < y ? -1 : 1;
        // Past the end of a text its key holds zeros, which a longer text
        // may hold too: the shorter one comes first.
        if (a.Size() <= keyEnd || b.Size() <= keyEnd) return a.Size() == b.Size() ? 0 : (a.Size() < b.Size() ? -1 : 1);
        return CompareRest(a, b, keyEnd);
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

void Ranker::Take(const std::function<std::string_view(std::size_t)>& text) {
    // One pass over the texts, in the order they lie in memory: each key is
    // read at the start the texts so far share, while the text is at hand;
    // only the entries taken before that start last got shorter are read
    // again.
    const char* first = nullptr;
    std::size_t common = 0;
    std::size_t readAgain = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // Texts are compared on their first 2 GB (the project file cannot
        // carry a longer one).
        const std::string_view t = text(i);
        const auto size = static_cast<std::uint32_t>(std::min<std::size_t>(t.size(), kLowered - 1));
        Entry& e = entries_[i];
        e = {0, t.data(), size, static_cast<std::int32_t>(i)};
        if (i == 0) {
            first = t.data();
            common = size;
        } else if (common > 0) {
            const std::size_t shared = SharedStart(t.data(), first, std::min<std::size_t>(common, size));
            if (shared < common) {
                common = shared;
                readAgain = i;
            }
        }
        FillFirst(i, common);
    }
    for (std::size_t i = 0; i < readAgain; ++i) FillFirst(i, common);
    common_ = common;
}

void Ranker::Sort() {
    if (entries_.size() < 2) return;
    const std::size_t common = common_;
    std::vector<Range> work{{0, entries_.size(), common, common}};
    while (!work.empty()) {
        Range r = work.back();
        work.pop_back();
        if (r.end - r.begin <= kSmallRange) {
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
    ranker.Take(text);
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
                                      bool descending, std::vector<std::int32_t> storage) {
    const Ranker ranker = Sorted(count, text);
    const auto& entries = ranker.entries_;
    const auto& same = ranker.same_;
    // Equal texts must come in position order. Runs of a few are put in
    // order where they stand; with longer runs (a column of few distinct
    // values) the counting sort by ranks does it in linear time.
    std::size_t run = 1;
    for (std::size_t i = 1; i < count; ++i) {
        run = same[i] ? run + 1 : 1;
        if (run > kSmallRange) return KeyOrder(RanksOf(ranker), descending, std::move(storage));
    }
    std::vector<std::int32_t> order = std::move(storage);
    order.resize(count);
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

std::vector<std::int32_t> KeyOrder(const std::vector<std::int32_t>& keys, bool descending,
                                   std::vector<std::int32_t> storage) {
    const std::int32_t top = keys.empty() ? 0 : *std::max_element(keys.begin(), keys.end());
    std::vector<std::int32_t> start(static_cast<std::size_t>(top) + 2, 0);
    for (const std::int32_t key : keys) {
        const std::int32_t bucket = descending ? top - key : key;
        ++start[static_cast<std::size_t>(bucket) + 1];
    }
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<std::int32_t> order = std::move(storage);
    order.resize(keys.size());
    for (std::size_t row = 0; row < keys.size(); ++row) {
        const std::int32_t bucket = descending ? top - keys[row] : keys[row];
        order[static_cast<std::size_t>(start[static_cast<std::size_t>(bucket)]++)] = static_cast<std::int32_t>(row);
    }
    return order;
}

} // namespace varnolt
