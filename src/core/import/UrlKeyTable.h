#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace varnolt {

// A set of texts (URL keys), each with a number, for the look-up an import
// makes on every line. Open addressing in one flat array that holds a
// 128-bit hash of each key instead of the key: a look-up costs one cache
// miss, where a node-based map of strings chases three or four pointers,
// and with millions of lines that is most of an import's time. Two keys
// share a 96-bit hash with a chance of about n * n / 2^97 for n keys
// (below 10^-15 for ten million), far below that of a memory fault.
class UrlKeyTable {
public:
    struct Hash {
        std::uint64_t low = 0;
        std::uint32_t high = 0;
        bool operator==(const Hash&) const = default;
    };
    // 96 bits of MurmurHash3 (x64, 128 bits) of the key.
    static Hash HashOf(std::string_view key);

    // The number stored with the key of `hash`, or nullptr when it is not there.
    std::int32_t* Find(const Hash& hash);
    std::int32_t* Find(std::string_view key) { return Find(HashOf(key)); }
    // Adds a key that Find did not find. Any number but INT32_MIN.
    void Insert(const Hash& hash, std::int32_t value);
    void Insert(std::string_view key, std::int32_t value) { Insert(HashOf(key), value); }
    // Asks the processor for the slot of `hash` ahead of a Find, so that
    // the look-ups of several lines wait for memory together.
    void Prefetch(const Hash& hash) const;

    std::size_t Size() const { return size_; }
    void Clear();

private:
    static constexpr std::int32_t kEmpty = INT32_MIN;
    struct Slot {
        std::uint64_t low = 0;
        std::uint32_t high = 0;
        std::int32_t value = kEmpty;
    };

    struct FreeSlots {
        void operator()(Slot* slots) const;
    };
    // Storage for n slots, all empty. Large tables get huge pages where the
    // system allows them: the look-ups go all over the table, and with 4 KiB
    // pages nearly each one would also miss the address cache.
    static std::unique_ptr<Slot[], FreeSlots> Allocate(std::size_t n);
    void Grow();

    std::unique_ptr<Slot[], FreeSlots> slots_;
    std::size_t capacity_ = 0; // a power of two, at most half full
    std::size_t size_ = 0;
};

} // namespace varnolt
