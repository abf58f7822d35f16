#include "model/SharedTexts.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <mutex>
#include <new>
#include <stdexcept>
#include <vector>

namespace varnolt {
namespace {

// A sweep runs once this many texts lost their last holder, and at least
// half as many as are stored.
constexpr std::size_t kSweepMinimum = 4096;
constexpr std::size_t kFirstSlots = 1024;

std::uint32_t HashOf(std::string_view text) {
    const std::size_t h = std::hash<std::string_view>{}(text);
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

// The last texts this thread asked for, by hash, each held once: loads and
// collectors ask for the same few dates, words and pages over and over, and
// find them here without taking the table's lock. Trivially destructible,
// so it stays readable while the program exits.
constexpr std::size_t kCacheSlots = 1024;
struct ThreadCache {
    ArenaRef slots[kCacheSlots];
    bool gone;
};
thread_local ThreadCache tCache;

struct ThreadCacheRelease {
    ~ThreadCacheRelease() {
        tCache.gone = true;
        for (ArenaRef& ref : tCache.slots) {
            SharedTexts::Release(ref);
            ref = 0;
        }
    }
    void Arm() {}
};
thread_local ThreadCacheRelease tCacheRelease;

} // namespace

struct SharedTextTable {
    using Entry = SharedTexts::Entry;

    std::mutex mutex;
    // Open addressing, a power of two in size, at most half full; 0 is free.
    std::vector<ArenaRef> slots;
    std::atomic<std::size_t> used{0};
    // Texts that lost their last holder since the last sweep (some may have
    // found a new one since).
    std::atomic<std::size_t> unused{0};

    // Never destroyed: items may let go of texts while the program exits.
    static SharedTextTable& Get() {
        static SharedTextTable* table = new SharedTextTable;
        return *table;
    }

    static bool Same(const Entry* e, std::string_view text, std::uint32_t hash) {
        return e->hash == hash && e->size == text.size() && std::memcmp(e->text, text.data(), text.size()) == 0;
    }

    void Insert(std::vector<ArenaRef>& into, ArenaRef ref) {
        const std::size_t mask = into.size() - 1;
        std::size_t i = SharedTexts::EntryAt(ref)->hash & mask;
        while (into[i]) i = (i + 1) & mask;
        into[i] = ref;
    }

    // Under the lock: keeps the texts someone holds, in a table of `size` slots.
    void Rebuild(std::size_t size) {
        std::vector<ArenaRef> next(size, 0);
        std::size_t kept = 0;
        for (const ArenaRef ref : slots) {
            if (!ref) continue;
            Entry* e = SharedTexts::EntryAt(ref);
            if (e->refs.load(std::memory_order_acquire) == 0) {
                const std::size_t bytes = SharedTexts::kEntryHeader + e->size;
                e->~Entry();
                ItemArena::Free(ref, bytes);
                continue;
            }
            Insert(next, ref);
            ++kept;
        }
        slots.swap(next);
        used.store(kept);
        unused.store(0);
    }

    // Under the lock.
    void SweepLocked() {
        std::size_t size = std::max(kFirstSlots, slots.size());
        Rebuild(size);
        while (size > kFirstSlots && used.load() * 8 < size) size /= 2;
        if (size != slots.size()) Rebuild(size);
    }

    // Under the lock: a held reference to `text`, stored if it is new.
    ArenaRef FindOrAdd(std::string_view text, std::uint32_t hash) {
        if (slots.empty()) slots.assign(kFirstSlots, 0);
        std::size_t mask = slots.size() - 1;
        for (std::size_t i = hash & mask; slots[i]; i = (i + 1) & mask) {
            Entry* e = SharedTexts::EntryAt(slots[i]);
            if (Same(e, text, hash)) {
                e->refs.fetch_add(1, std::memory_order_relaxed);
                return slots[i];
            }
        }
        if ((used.load() + 1) * 2 > slots.size()) {
            if (unused.load() * 4 >= used.load()) Rebuild(slots.size());
            if ((used.load() + 1) * 2 > slots.size()) Rebuild(slots.size() * 2);
        }
        if (text.size() > UINT32_MAX - SharedTexts::kEntryHeader) throw std::length_error("text too long");
        const ArenaRef ref = ItemArena::Allocate(SharedTexts::kEntryHeader + text.size(), ItemArena::kSharedLane);
        char* at = ItemArena::At(ref);
        Entry* e = new (at) Entry;
        e->refs.store(1, std::memory_order_relaxed);
        e->size = static_cast<std::uint32_t>(text.size());
        e->hash = hash;
        std::memcpy(at + SharedTexts::kEntryHeader, text.data(), text.size());
        Insert(slots, ref);
        used.fetch_add(1);
        return ref;
    }
};

static_assert(sizeof(std::atomic<std::uint32_t>) == 4);

ArenaRef SharedTexts::Acquire(std::string_view text) {
    if (text.empty()) return 0;
    const std::uint32_t hash = HashOf(text);
    ArenaRef* slot = tCache.gone ? nullptr : &tCache.slots[hash & (kCacheSlots - 1)];
    if (slot && *slot && SharedTextTable::Same(EntryAt(*slot), text, hash)) {
        AddRef(*slot);
        return *slot;
    }
    SharedTextTable& table = SharedTextTable::Get();
    ArenaRef ref;
    {
        std::lock_guard lock(table.mutex);
        ref = table.FindOrAdd(text, hash);
    }
    if (slot) {
        tCacheRelease.Arm();
        const ArenaRef old = *slot;
        AddRef(ref);
        *slot = ref;
        Release(old);
    }
    return ref;
}

void SharedTexts::Unused() {
    SharedTextTable& table = SharedTextTable::Get();
    const std::size_t unused = table.unused.fetch_add(1) + 1;
    if (unused < std::max(kSweepMinimum, table.used.load() / 2)) return;
    // Whoever holds the lock now will sweep soon enough otherwise.
    std::unique_lock lock(table.mutex, std::try_to_lock);
    if (lock) table.SweepLocked();
}

std::size_t SharedTexts::Count() { return SharedTextTable::Get().used.load(); }

void SharedTexts::Sweep() {
    SharedTextTable& table = SharedTextTable::Get();
    std::lock_guard lock(table.mutex);
    if (!table.slots.empty()) table.SweepLocked();
}

} // namespace varnolt
