#include "model/ItemArena.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <sys/mman.h>
#include <vector>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace varnolt {
namespace {

constexpr std::uint64_t kOwned = std::uint64_t{1} << 63;
constexpr std::size_t kHeaderBytes = 64;
constexpr std::size_t kBigBlock = ItemArena::kChunkBytes / 4;
// A chunk given up with at least this much room left is handed to the next
// thread that needs one (a worker thread that made a few items must not
// strand a whole chunk).
constexpr std::size_t kSpareRoom = 64 * 1024;
constexpr std::size_t kPage = 4096;

struct alignas(64) Chunk {
    // Live blocks, plus kOwned while a thread carves from the chunk.
    std::atomic<std::uint64_t> state{0};
    std::uint32_t index = 0;
    // Next free byte; only the owning thread moves it.
    std::uint32_t top = kHeaderBytes;
    std::size_t mapped = 0;
    bool big = false;
};
static_assert(sizeof(Chunk) <= kHeaderBytes);

// The chunk this thread carves from. Trivially destructible, so frees that
// run while the program exits (after the thread's own clean-up) still read
// it safely.
struct ThreadChunk {
    Chunk* chunk[ItemArena::kLanes];
    bool gone;
};
thread_local ThreadChunk tChunk;

struct ThreadRelease {
    ~ThreadRelease();
    void Arm() {}
};
thread_local ThreadRelease tRelease;

std::size_t RoundUp(std::size_t bytes, std::size_t unit) { return (bytes + unit - 1) / unit * unit; }

} // namespace

struct ArenaInternals {
    std::mutex mutex;
    std::vector<std::uint32_t> freeIndexes;
    std::uint32_t nextIndex = 1; // 0 stays unused, so no reference is 0
    std::vector<Chunk*> spare;
    std::atomic<std::size_t> mapped{0};
    std::atomic<std::size_t> chunks{0};

    // Never destroyed: items may be freed while the program exits.
    static ArenaInternals& Get() {
        static ArenaInternals* internals = new ArenaInternals;
        return *internals;
    }

    static ArenaRef RefAt(const Chunk* c, std::size_t offset) {
        return (static_cast<ArenaRef>(c->index) << ItemArena::kOffsetBits) | static_cast<ArenaRef>(offset >> 3);
    }

    // Under the lock.
    Chunk* Map(std::size_t bytes, bool big) {
        std::uint32_t index;
        if (!freeIndexes.empty()) {
            index = freeIndexes.back();
            freeIndexes.pop_back();
        } else if (nextIndex < ItemArena::kMaxChunks) {
            index = nextIndex++;
        } else {
            throw std::bad_alloc();
        }
        void* start = nullptr;
        std::size_t length = 0;
        if (big) {
            length = RoundUp(kHeaderBytes + bytes, kPage);
            start = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (start == MAP_FAILED) start = nullptr;
        } else {
            // Mapped in normal pages and filled in one call rather than page
            // by page: the chunk is about to be written anyway. Huge pages
            // were tried and cost several times as much kernel time per
            // chunk on virtual machines that hand freed memory back to their
            // host, where the host must then back every huge page at once.
            length = ItemArena::kChunkBytes;
            start = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (start == MAP_FAILED) {
                start = nullptr;
            } else {
                ::madvise(start, length, MADV_POPULATE_WRITE);
            }
        }
        if (!start) {
            freeIndexes.push_back(index);
            throw std::bad_alloc();
        }
        Chunk* c = new (start) Chunk;
        c->index = index;
        c->mapped = length;
        c->big = big;
        ItemArena::base_[index].store(static_cast<char*>(start), std::memory_order_release);
        mapped += length;
        ++chunks;
        return c;
    }

    // Under the lock.
    void Unmap(Chunk* c) {
        ItemArena::base_[c->index].store(nullptr, std::memory_order_release);
        freeIndexes.push_back(c->index);
        mapped -= c->mapped;
        --chunks;
        const std::size_t length = c->mapped;
        c->~Chunk();
        ::munmap(c, length);
    }

    // Under the lock: the owning thread stops carving from c.
    void GiveUp(Chunk* c) {
        const std::uint64_t before = c->state.fetch_and(~kOwned, std::memory_order_acq_rel);
        if ((before & ~kOwned) == 0) {
            Unmap(c);
        } else if (ItemArena::kChunkBytes - c->top >= kSpareRoom) {
            spare.push_back(c);
        }
    }

    // Under the lock: a chunk with room for `bytes`, owned by the caller.
    Chunk* Take(std::size_t bytes) {
        for (auto it = spare.begin(); it != spare.end(); ++it) {
            Chunk* c = *it;
            if (ItemArena::kChunkBytes - c->top >= bytes) {
                spare.erase(it);
                c->state.fetch_or(kOwned, std::memory_order_acq_rel);
                return c;
            }
        }
        Chunk* c = Map(ItemArena::kChunkBytes, false);
        c->state.store(kOwned, std::memory_order_relaxed);
        return c;
    }
};

namespace {

ThreadRelease::~ThreadRelease() {
    ArenaInternals& arena = ArenaInternals::Get();
    std::lock_guard lock(arena.mutex);
    for (Chunk*& c : tChunk.chunk) {
        if (c) arena.GiveUp(c);
        c = nullptr;
    }
    tChunk.gone = true;
}

std::size_t OffsetOf(ArenaRef ref) {
    return static_cast<std::size_t>(ref & ((ArenaRef{1} << ItemArena::kOffsetBits) - 1)) << 3;
}

// True when c is one of the chunks this thread carves from.
bool Carving(const Chunk* c) { return tChunk.chunk[0] == c || tChunk.chunk[1] == c; }

Chunk* ChunkOf(ArenaRef ref) {
    return reinterpret_cast<Chunk*>(ItemArena::At(ref & ~((ArenaRef{1} << ItemArena::kOffsetBits) - 1)));
}

} // namespace

ArenaRef ItemArena::Allocate(std::size_t bytes, Lane lane) {
    bytes = std::max<std::size_t>(RoundUp(bytes, 8), 8);
    ArenaInternals& arena = ArenaInternals::Get();
    if (bytes > kBigBlock) {
        std::lock_guard lock(arena.mutex);
        Chunk* c = arena.Map(bytes, true);
        c->state.store(1, std::memory_order_relaxed);
        return ArenaInternals::RefAt(c, kHeaderBytes);
    }
    Chunk*& carving = tChunk.chunk[lane];
    Chunk* c = carving;
    if (!c || kChunkBytes - c->top < bytes) {
        // Touching the release object makes the thread give its chunks up when it ends.
        if (!tChunk.gone) tRelease.Arm();
        std::lock_guard lock(arena.mutex);
        if (c) arena.GiveUp(c);
        carving = nullptr;
        c = arena.Take(bytes);
        carving = c;
    }
    const std::size_t offset = c->top;
    c->top = static_cast<std::uint32_t>(offset + bytes);
    c->state.fetch_add(1, std::memory_order_relaxed);
    return ArenaInternals::RefAt(c, offset);
}

void ItemArena::Free(ArenaRef ref, std::size_t bytes) {
    if (ref == 0) return;
    ArenaInternals& arena = ArenaInternals::Get();
    Chunk* c = ChunkOf(ref);
    if (c->big) {
        std::lock_guard lock(arena.mutex);
        arena.Unmap(c);
        return;
    }
    bytes = std::max<std::size_t>(RoundUp(bytes, 8), 8);
    const std::size_t offset = OffsetOf(ref);
    if (Carving(c) && offset + bytes == c->top) c->top = static_cast<std::uint32_t>(offset);
    if (c->state.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    // That was the last block of a chunk no thread carves from. Another
    // thread may have taken the chunk up meanwhile, or even given it up and
    // seen it released: look at it again under the lock, through the table.
    const std::uint32_t index = ref >> kOffsetBits;
    std::lock_guard lock(arena.mutex);
    if (base_[index].load(std::memory_order_acquire) != reinterpret_cast<char*>(c)) return;
    if (c->state.load(std::memory_order_acquire) != 0) return;
    arena.spare.erase(std::remove(arena.spare.begin(), arena.spare.end(), c), arena.spare.end());
    arena.Unmap(c);
}

bool ItemArena::Resize(ArenaRef ref, std::size_t oldBytes, std::size_t newBytes) {
    Chunk* c = ChunkOf(ref);
    if (c->big || !Carving(c)) return false;
    oldBytes = std::max<std::size_t>(RoundUp(oldBytes, 8), 8);
    newBytes = std::max<std::size_t>(RoundUp(newBytes, 8), 8);
    const std::size_t offset = OffsetOf(ref);
    if (offset + oldBytes != c->top || newBytes > kBigBlock || offset + newBytes > kChunkBytes) return false;
    c->top = static_cast<std::uint32_t>(offset + newBytes);
    return true;
}

std::size_t ItemArena::MappedBytes() { return ArenaInternals::Get().mapped.load(); }
std::size_t ItemArena::Chunks() { return ArenaInternals::Get().chunks.load(); }

} // namespace varnolt
