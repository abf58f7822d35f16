/*
 * Keeps URL keys as 96-bit hashes, each with a number, in one flat open-addressing array. HashOf
 * turns a key into a Hash. Find and Insert accept either the key or a Hash computed once, so a
 * caller can Prefetch, then Find, then Insert when nothing was found. Slots are probed linearly
 * from the hash's low bits. The table doubles before it would pass half full and never removes
 * single keys, so every probe reaches an empty slot. Clear frees the whole array.
 */
#include "import/UrlKeyTable.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace varnolt {

namespace {

// 1024 slots of 16 bytes each, so the first table takes 16 KiB.
constexpr std::size_t kFirstSlots = 1024;
// 2 MiB. A table of 131072 slots or more takes the huge-page path.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::uint64_t Rotl(std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }

std::uint64_t Mix(std::uint64_t k) {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdULL;
    k ^= k >> 33;
    k *= 0xc4ceb9fe1a85ec53ULL;
    k ^= k >> 33;
    return k;
}

} // namespace

UrlKeyTable::Hash UrlKeyTable::HashOf(std::string_view key) {
    const auto* data = reinterpret_cast<const unsigned char*>(key.data());
    const std::size_t len = key.size();
    const std::size_t blocks = len / 16;
    constexpr std::uint64_t c1 = 0x87c37b91114253d5ULL;
    constexpr std::uint64_t c2 = 0x4cf5ad432745937fULL;
    std::uint64_t h1 = 0x9e3779b97f4a7c15ULL;
    std::uint64_t h2 = 0x9e3779b97f4a7c15ULL;
    // Each 16-byte block is read with memcpy, which needs no alignment of the key's bytes.
    for (std::size_t i = 0; i < blocks; ++i) {
        std::uint64_t k1 = 0;
        std::uint64_t k2 = 0;
        std::memcpy(&k1, data + i * 16, 8);
        std::memcpy(&k2, data + i * 16 + 8, 8);
        k1 *= c1;
        k1 = Rotl(k1, 31);
        k1 *= c2;
        h1 ^= k1;
        h1 = Rotl(h1, 27);
        h1 += h2;
        h1 = h1 * 5 + 0x52dce729;
        k2 *= c2;
        k2 = Rotl(k2, 33);
        k2 *= c1;
        h2 ^= k2;
        h2 = Rotl(h2, 31);
        h2 += h1;
        h2 = h2 * 5 + 0x38495ab5;
    }
    const unsigned char* tail = data + blocks * 16;
    std::uint64_t k1 = 0;
    std::uint64_t k2 = 0;
    const std::size_t rest = len & 15;
    // The tail bytes are gathered from the last one down, so tail[0] ends in the low byte of k1
    // and tail[8] in the low byte of k2. A 5-byte tail fills only k1.
    for (std::size_t i = rest; i > 8; --i) k2 = (k2 << 8) | tail[i - 1];
    for (std::size_t i = rest < 8 ? rest : 8; i > 0; --i) k1 = (k1 << 8) | tail[i - 1];
    if (rest > 8) {
        k2 *= c2;
        k2 = Rotl(k2, 33);
        k2 *= c1;
        h2 ^= k2;
    }
    if (rest > 0) {
        k1 *= c1;
        k1 = Rotl(k1, 31);
        k1 *= c2;
        h1 ^= k1;
    }
    // Mixing in the length keeps apart keys that differ only by trailing zero bytes, such as "a"
    // and "a\0", whose k1 words are equal.
    h1 ^= len;
    h2 ^= len;
    h1 += h2;
    h2 += h1;
    h1 = Mix(h1);
    h2 = Mix(h2);
    h1 += h2;
    h2 += h1;
    // All 64 bits of h1 and the low 32 bits of h2 are kept; low alone picks the slot.
    return {h1, static_cast<std::uint32_t>(h2)};
}

void UrlKeyTable::FreeSlots::operator()(Slot* slots) const { std::free(slots); }

std::unique_ptr<UrlKeyTable::Slot[], UrlKeyTable::FreeSlots> UrlKeyTable::Allocate(std::size_t n) {
    const std::size_t bytes = n * sizeof(Slot);
    void* memory = nullptr;
    if (bytes >= kHugePage) {
        // aligned_alloc wants a size that is a multiple of the alignment, so the byte count is
        // rounded up to whole 2 MiB pages.
        memory = std::aligned_alloc(kHugePage, (bytes + kHugePage - 1) / kHugePage * kHugePage);
#ifdef __linux__
        // madvise is only a hint and its result is not checked; elsewhere the table runs on
        // ordinary pages.
        if (memory) ::madvise(memory, bytes, MADV_HUGEPAGE);
#endif
    } else {
        memory = std::malloc(bytes);
    }
    if (!memory) throw std::bad_alloc();
    auto* slots = static_cast<Slot*>(memory);
    // Every slot starts with value kEmpty, the mark that Find and Insert stop at.
    std::uninitialized_fill_n(slots, n, Slot{});
    return std::unique_ptr<Slot[], FreeSlots>(slots);
}

std::int32_t* UrlKeyTable::Find(const Hash& hash) {
    if (capacity_ == 0) return nullptr;
    const std::size_t mask = capacity_ - 1;
    for (std::size_t i = hash.low & mask;; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.value == kEmpty) return nullptr;
        // Keys are matched by hash alone; the key text is never stored.
        if (slot.low == hash.low && slot.high == hash.high) return &slot.value;
    }
}

void UrlKeyTable::Prefetch(const Hash& hash) const {
    if (capacity_ != 0) __builtin_prefetch(&slots_[hash.low & (capacity_ - 1)]);
}

void UrlKeyTable::Insert(const Hash& hash, std::int32_t value) {
    // kEmpty marks a free slot, so a value equal to it cannot be stored and is dropped without
    // notice.
    if (value == kEmpty) return;
    // Growing when size + 1 would pass half the capacity keeps at least half the slots empty. With
    // 1024 slots, the 513th insert doubles the table to 2048.
    if ((size_ + 1) * 2 > capacity_) Grow();
    const std::size_t mask = capacity_ - 1;
    std::size_t i = hash.low & mask;
    while (slots_[i].value != kEmpty) i = (i + 1) & mask;
    slots_[i] = Slot{hash.low, hash.high, value};
    ++size_;
}

void UrlKeyTable::Grow() {
    const std::size_t oldCapacity = capacity_;
    auto old = std::move(slots_);
    capacity_ = oldCapacity == 0 ? kFirstSlots : oldCapacity * 2;
    slots_ = Allocate(capacity_);
    const std::size_t mask = capacity_ - 1;
    for (std::size_t k = 0; k < oldCapacity; ++k) {
        const Slot& slot = old[k];
        if (slot.value == kEmpty) continue;
        std::size_t i = slot.low & mask;
        while (slots_[i].value != kEmpty) i = (i + 1) & mask;
        slots_[i] = slot;
    }
}

void UrlKeyTable::Clear() {
    slots_.reset();
    capacity_ = 0;
    size_ = 0;
}

} // namespace varnolt
