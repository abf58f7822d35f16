#pragma once

#include <cstddef>
#include <cstdint>

namespace varnolt {

// Speeds up building a large model in memory; used by the project reader
// only when the program opted in (EnableLargeLoadHeapTuning). Each first touch of a fresh
// heap page is a page fault, and on virtual machines a page fault is
// expensive: loading a large project spent most of its time there. While
// an object of this class lives, the heap grows in larger steps and every
// new stretch is mapped in one call (with huge pages where the system
// allows them) instead of page by page. Only the memory the heap grew by is
// touched, so the resident size stays that of the model plus at most one
// step. Does nothing for small expected sizes or on other platforms.
class HeapPrefault {
public:
    explicit HeapPrefault(std::uint64_t expectedBytes);
    ~HeapPrefault();
    HeapPrefault(const HeapPrefault&) = delete;
    HeapPrefault& operator=(const HeapPrefault&) = delete;

    // Maps what the heap has grown by since the last call; cheap when it
    // has not grown.
    void Poll();

private:
    bool active_ = false;
    std::uintptr_t mapped_ = 0; // heap end already mapped
};

} // namespace varnolt
