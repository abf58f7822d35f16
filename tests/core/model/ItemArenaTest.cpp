#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "model/ItemArena.h"
#include "model/SharedTexts.h"

using namespace varnolt;

namespace {

// Runs `work` on a thread of its own and waits for it: the thread's chunks
// are given up when it ends, as a worker thread's are.
template <typename F>
void OnOwnThread(F&& work) {
    std::thread thread(std::forward<F>(work));
    thread.join();
}

} // namespace

TEST(ItemArena, ChunksGoBackToTheSystemOnceEveryBlockIsFree) {
    const std::size_t before = ItemArena::MappedBytes();
    std::vector<ArenaRef> blocks;
    // About three chunks' worth, so full chunks, the thread's last chunk and
    // a block of its own mapping are all given back.
    OnOwnThread([&] {
        for (int i = 0; i < 6000; ++i) {
            const ArenaRef ref = ItemArena::Allocate(1000);
            std::memset(ItemArena::At(ref), i & 0xFF, 1000);
            blocks.push_back(ref);
        }
        blocks.push_back(ItemArena::Allocate(3 << 20));
        std::memset(ItemArena::At(blocks.back()), 'b', 3 << 20);
    });
    EXPECT_GT(ItemArena::MappedBytes(), before + (8u << 20));
    for (std::size_t i = 0; i + 1 < blocks.size(); ++i) {
        ASSERT_EQ(static_cast<unsigned char>(ItemArena::At(blocks[i])[999]), i & 0xFF) << i;
        ItemArena::Free(blocks[i], 1000);
    }
    ItemArena::Free(blocks.back(), 3 << 20);
    EXPECT_EQ(ItemArena::MappedBytes(), before);
}

TEST(ItemArena, ShortLivedThreadsShareTheirChunks) {
    // A worker thread that makes a few blocks must not leave a chunk of its
    // own behind for each run.
    const std::size_t chunksBefore = ItemArena::Chunks();
    std::vector<ArenaRef> kept;
    for (int run = 0; run < 40; ++run) OnOwnThread([&] { kept.push_back(ItemArena::Allocate(64)); });
    EXPECT_LE(ItemArena::Chunks(), chunksBefore + 1);
    for (const ArenaRef ref : kept) ItemArena::Free(ref, 64);
    EXPECT_LE(ItemArena::Chunks(), chunksBefore);
}

TEST(SharedTexts, OneEntryPerTextAndViewsOfTheStoredBytes) {
    EXPECT_EQ(SharedTexts::Acquire(""), 0u);
    EXPECT_EQ(SharedTexts::View(0), "");
    const std::string text("found\0on", 8);
    const ArenaRef a = SharedTexts::Acquire(text);
    const ArenaRef b = SharedTexts::Acquire(std::string(text));
    const ArenaRef c = SharedTexts::Acquire("found");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(SharedTexts::View(a), text);
    EXPECT_EQ(SharedTexts::View(c), "found");
    SharedTexts::Release(a);
    SharedTexts::Release(b);
    SharedTexts::Release(c);
}

TEST(SharedTexts, TextsNobodyHoldsAreSweptAndHeldOnesStay) {
    const std::size_t countBefore = SharedTexts::Count();
    const std::size_t mappedBefore = ItemArena::MappedBytes();
    ArenaRef kept = 0;
    OnOwnThread([&] {
        std::vector<ArenaRef> refs;
        for (int i = 0; i < 20000; ++i)
            refs.push_back(SharedTexts::Acquire("http://example.com/page" + std::to_string(i)));
        kept = refs[12345];
        SharedTexts::AddRef(kept);
        for (const ArenaRef ref : refs) SharedTexts::Release(ref);
    });
    SharedTexts::Sweep();
    EXPECT_EQ(SharedTexts::Count(), countBefore + 1);
    EXPECT_EQ(SharedTexts::View(kept), "http://example.com/page12345");
    OnOwnThread([&] {
        const ArenaRef again = SharedTexts::Acquire("http://example.com/page12345");
        EXPECT_EQ(again, kept);
        SharedTexts::Release(again);
    });
    SharedTexts::Release(kept);
    SharedTexts::Sweep();
    EXPECT_EQ(SharedTexts::Count(), countBefore);
    EXPECT_EQ(ItemArena::MappedBytes(), mappedBefore);
}
