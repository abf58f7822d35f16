#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/ItemArena.h"

namespace varnolt {

// Texts that many items share, each stored once in the item arena and
// counted: the page a link was found on (a few pages link to thousands),
// the change frequency, the status and the date. An item holds a 32-bit
// reference per such text instead of the text.
//
// Every function may be called from any thread. A reference that Acquire or
// AddRef gave out stays valid, its text unchanged, until it is released;
// texts nobody holds are swept away in batches.
class SharedTexts {
public:
    // A reference to `text` for the caller to hold; 0 for empty text.
    static ArenaRef Acquire(std::string_view text);
    // One more hold on a reference the caller already holds (0 is ignored).
    static void AddRef(ArenaRef ref) {
        if (ref) EntryAt(ref)->refs.fetch_add(1, std::memory_order_relaxed);
    }
    // Lets go of one hold (0 is ignored).
    static void Release(ArenaRef ref) {
        if (ref && EntryAt(ref)->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) Unused();
    }
    static std::string_view View(ArenaRef ref) {
        if (!ref) return {};
        const Entry* e = EntryAt(ref);
        return {e->text, e->size};
    }

    // Distinct texts stored (unused ones not yet swept included).
    static std::size_t Count();
    // Drops every text nobody holds now (they go on their own in batches).
    static void Sweep();

private:
    struct Entry {
        std::atomic<std::uint32_t> refs;
        std::uint32_t size;
        std::uint32_t hash;
        char text[4];
    };
    static constexpr std::size_t kEntryHeader = 12;

    static Entry* EntryAt(ArenaRef ref) { return reinterpret_cast<Entry*>(ItemArena::At(ref)); }
    static void Unused();

    friend struct SharedTextTable;
    friend struct SharedTextCache;
};

} // namespace varnolt
