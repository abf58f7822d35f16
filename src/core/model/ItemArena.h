#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace varnolt {

// A block in the item arena: the chunk's number in the high bits, the
// offset in the chunk in 8-byte units in the low ones. 0 is no block.
using ArenaRef = std::uint32_t;

// Where site map items, their texts and the texts they share live: one
// arena for the whole process, so that an item can move between lists and
// threads freely, and a site map of millions of items costs its texts and
// a few bytes an item rather than a heap block per text.
//
// Memory comes in 2 MB chunks, each mapped and filled in one go (no page
// fault for every few items). Each thread carves its blocks off
// a chunk of its own, without a lock: a block costs its size rounded up to
// 8 bytes and nothing else. Freeing a block only counts it off its chunk;
// a chunk whose blocks are all freed, and that no thread carves from, goes
// back to the system. A block freed right after it was carved (an item
// whose texts are set one by one) is taken back at once. Blocks over 512 KB
// get a mapping of their own.
//
// A block stays where it is until it is freed: pointers into it stay valid
// that long. References are 32 bits, which bounds the arena to 32 GB.
class ItemArena {
public:
    static constexpr unsigned kOffsetBits = 18;
    static constexpr std::size_t kChunkBytes = std::size_t{8} << kOffsetBits;
    static constexpr std::size_t kMaxChunks = std::size_t{1} << (32 - kOffsetBits);

    // Blocks of one lane are carved one after the other; items and their
    // texts take lane 0, texts shared between items lane 1, so that a new
    // shared text does not come between an item's text block and the room
    // after it.
    enum Lane { kItemLane = 0, kSharedLane = 1, kLanes = 2 };

    // A block of at least `bytes` bytes, 8-byte aligned, contents undefined.
    // Throws std::bad_alloc when the system or the arena is out of room.
    static ArenaRef Allocate(std::size_t bytes, Lane lane = kItemLane);
    // Gives back a block; `bytes` is the size it was allocated with.
    static void Free(ArenaRef ref, std::size_t bytes);
    // Makes the block `newBytes` long where it is, which works when it is
    // the last one this thread carved from its chunk and the chunk has room;
    // false otherwise (nothing changed).
    static bool Resize(ArenaRef ref, std::size_t oldBytes, std::size_t newBytes);

    static char* At(ArenaRef ref) {
        return base_[ref >> kOffsetBits].load(std::memory_order_relaxed) +
               (static_cast<std::size_t>(ref & ((1u << kOffsetBits) - 1)) << 3);
    }

    // What the arena holds from the system: bytes mapped and chunks.
    static std::size_t MappedBytes();
    static std::size_t Chunks();

private:
    friend struct ArenaInternals;
    // Start of each chunk by its number; written under the arena's lock
    // before a reference into the chunk exists.
    static inline std::atomic<char*> base_[kMaxChunks] = {};
};

} // namespace varnolt
