/*
 * While an object is active it raises glibc's malloc top pad to 32 MiB, and Poll asks for huge
 * pages on, and pre-faults, the whole pages the program break has moved past since the last call;
 * the destructor puts the pad back.
 */
#include "project/HeapPrefault.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace varnolt {
namespace {

constexpr std::uint64_t kMinimum = 32ull << 20; // smaller loads gain nothing
constexpr int kStep = 32 << 20;                 // heap growth step while active
constexpr int kDefaultTopPad = 128 * 1024;      // glibc's documented default
constexpr std::uintptr_t kPage = 4096;

std::uintptr_t HeapEnd() { return reinterpret_cast<std::uintptr_t>(::sbrk(0)); }

} // namespace

HeapPrefault::HeapPrefault(std::uint64_t expectedBytes) {
#if defined(__GLIBC__) && defined(__linux__)
    if (expectedBytes < kMinimum) return;
    // mallopt returns 1 on success; otherwise the object stays inactive and the destructor leaves
    // the pad alone.
    if (::mallopt(M_TOP_PAD, kStep) != 1) return;
    active_ = true;
    mapped_ = HeapEnd();
#else
    (void)expectedBytes;
#endif
}

HeapPrefault::~HeapPrefault() {
#if defined(__GLIBC__) && defined(__linux__)
    if (active_) ::mallopt(M_TOP_PAD, kDefaultTopPad);
#endif
}

void HeapPrefault::Poll() {
    if (!active_) return;
    const std::uintptr_t end = HeapEnd();
    if (end <= mapped_ || end == static_cast<std::uintptr_t>(-1)) return;
    // Whole pages only; the partial first page is already in use.
    const std::uintptr_t from = (mapped_ + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t to = end & ~(kPage - 1);
    if (to > from) {
        void* start = reinterpret_cast<void*>(from);
        const std::size_t length = to - from;
        ::madvise(start, length, MADV_HUGEPAGE);
        ::madvise(start, length, MADV_POPULATE_WRITE);
    }
    mapped_ = end;
}

} // namespace varnolt
