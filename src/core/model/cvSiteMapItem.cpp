/*
 * Stores an item's five free texts in one arena block of variable-length sizes followed by the
 * text bytes, and its four shared texts as counted SharedTexts references. SiteMapItemPtr::reset
 * and New run the counted life of items placed in the arena. Copy and move keep the block and the
 * shared holds balanced, so each object releases only what it holds. Every write of a free text
 * goes through ReplaceTexts, which rebuilds the whole block, and URL writes bump the global epoch
 * that list indexes compare against.
 */
#include "model/cvSiteMapItem.h"

#include <cstring>
#include <new>
#include <string>
#include <utility>

namespace varnolt {
namespace {

// The build fails if an added or widened field grows the item past 40 bytes.
static_assert(sizeof(cvSiteMapItem) == 40, "an item's fixed part is meant to stay at 40 bytes");

// Counts the 7-bit groups n needs: 127 takes 1 byte, 300 takes 2.
std::size_t LengthBytes(std::size_t n) {
    std::size_t bytes = 1;
    while (n >= 0x80) {
        n >>= 7;
        ++bytes;
    }
    return bytes;
}

// Writes n low bits first, 7 per byte, with the high bit set on all but the last byte: 300 becomes
// 0xAC then 0x02. Returns the byte after the last one written.
unsigned char* PutLength(unsigned char* out, std::size_t n) {
    while (n >= 0x80) {
        *out++ = static_cast<unsigned char>(n | 0x80);
        n >>= 7;
    }
    *out++ = static_cast<unsigned char>(n);
    return out;
}

// Block size: each length prefix plus its text. Five empty texts give 5 bytes.
template <std::size_t N>
std::size_t BlockBytes(const std::string_view (&fields)[N]) {
    std::size_t bytes = 0;
    for (const std::string_view f : fields) bytes += LengthBytes(f.size()) + f.size();
    return bytes;
}

// Writes the five lengths first and then the texts back to back, the layout Text decodes. The
// caller provides BlockBytes(fields) bytes at `at`.
template <std::size_t N>
void WriteBlock(char* at, const std::string_view (&fields)[N]) {
    auto* out = reinterpret_cast<unsigned char*>(at);
    for (const std::string_view f : fields) out = PutLength(out, f.size());
    for (const std::string_view f : fields) {
        // An empty view may carry a null data pointer, so nothing is copied for it.
        if (!f.empty()) std::memcpy(out, f.data(), f.size());
        out += f.size();
    }
}

} // namespace

void SiteMapItemPtr::reset() noexcept {
    if (!ref_) return;
    cvSiteMapItem* item = get();
    const ArenaRef ref = ref_;
    // ref_ is cleared before the item may be destroyed, so this reference is already empty while
    // the destructor runs.
    ref_ = 0;
    // Only the holder whose decrement takes the count from 1 to 0 destroys the item. acq_rel makes
    // the earlier writes of other holders visible first.
    if (item->refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        item->~cvSiteMapItem();
        ItemArena::Free(ref, sizeof(cvSiteMapItem));
    }
}

SiteMapItemPtr cvSiteMapItem::New() {
    const ArenaRef ref = ItemArena::Allocate(sizeof(cvSiteMapItem));
    // Built in place in the arena. The count starts at 1 for the reference returned, which adopts
    // it without another increment.
    auto* item = new (ItemArena::At(ref)) cvSiteMapItem();
    item->refs_.store(1, std::memory_order_relaxed);
    return SiteMapItemPtr(ref);
}

// refs_ is not copied and stays 0, because the copy is a plain value in no list. The free texts
// get a new block of their own, and each shared text takes one more hold.
cvSiteMapItem::cvSiteMapItem(const cvSiteMapItem& other)
    : pageSize_(other.pageSize_), priority_(other.priority_), onYahoo_(other.onYahoo_), onGoogle_(other.onGoogle_),
      extras_(other.extras_) {
    if (other.texts_) {
        std::string_view fields[kFieldCount];
        for (int f = 0; f < kFieldCount; ++f) fields[f] = other.Text(static_cast<Field>(f));
        ReplaceTexts(fields);
    }
    for (ArenaRef cvSiteMapItem::*shared : {&cvSiteMapItem::lastMod_, &cvSiteMapItem::changeFreq_,
                                            &cvSiteMapItem::status_, &cvSiteMapItem::linkFoundOn_}) {
        SharedTexts::AddRef(other.*shared);
        this->*shared = other.*shared;
    }
}

// Takes over the other's block and shared references and zeroes them there, so its destructor
// releases nothing. refs_ stays with each object.
cvSiteMapItem::cvSiteMapItem(cvSiteMapItem&& other) noexcept
    : pageSize_(other.pageSize_), texts_(std::exchange(other.texts_, 0)), lastMod_(std::exchange(other.lastMod_, 0)),
      changeFreq_(std::exchange(other.changeFreq_, 0)), status_(std::exchange(other.status_, 0)),
      linkFoundOn_(std::exchange(other.linkFoundOn_, 0)), priority_(other.priority_), onYahoo_(other.onYahoo_),
      onGoogle_(other.onGoogle_), extras_(std::move(other.extras_)) {}

cvSiteMapItem& cvSiteMapItem::operator=(const cvSiteMapItem& other) {
    // Copies into a temporary, then moves it in. The temporary ends with nothing to release.
    if (this != &other) *this = cvSiteMapItem(other);
    return *this;
}

cvSiteMapItem& cvSiteMapItem::operator=(cvSiteMapItem&& other) noexcept {
    if (this == &other) return *this;
    // A block on either side may mean a different URL. With both at zero, both URLs are empty and
    // nothing changes.
    const bool urlChanges = texts_ != 0 || other.texts_ != 0;
    // This item's own texts are let go before the other's are taken over.
    ReleaseAll();
    pageSize_ = other.pageSize_;
    texts_ = std::exchange(other.texts_, 0);
    lastMod_ = std::exchange(other.lastMod_, 0);
    changeFreq_ = std::exchange(other.changeFreq_, 0);
    status_ = std::exchange(other.status_, 0);
    linkFoundOn_ = std::exchange(other.linkFoundOn_, 0);
    priority_ = other.priority_;
    onYahoo_ = other.onYahoo_;
    onGoogle_ = other.onGoogle_;
    extras_ = std::move(other.extras_);
    if (urlChanges) urlEpoch_.fetch_add(1, std::memory_order_relaxed);
    return *this;
}

cvSiteMapItem::~cvSiteMapItem() { ReleaseAll(); }

// The block's size is not stored, so it is decoded from the lengths before freeing, while texts_
// is still set.
void cvSiteMapItem::ReleaseAll() noexcept {
    if (texts_) {
        std::string_view fields[kFieldCount];
        for (int f = 0; f < kFieldCount; ++f) fields[f] = Text(static_cast<Field>(f));
        ItemArena::Free(texts_, BlockBytes(fields));
        texts_ = 0;
    }
    for (ArenaRef* shared : {&lastMod_, &changeFreq_, &status_, &linkFoundOn_}) {
        // Release ignores 0, so unset slots need no check.
        SharedTexts::Release(*shared);
        *shared = 0;
    }
}

void cvSiteMapItem::ReplaceTexts(const std::string_view (&fields)[kFieldCount]) {
    const std::size_t bytes = BlockBytes(fields);
    bool empty = true;
    // When all five are empty, texts_ stays 0 instead of pointing at a block of empty lengths.
    for (const std::string_view f : fields) empty = empty && f.empty();
    if (!texts_) {
        if (empty) return;
        const ArenaRef next = ItemArena::Allocate(bytes);
        WriteBlock(ItemArena::At(next), fields);
        texts_ = next;
        return;
    }
    std::string_view old[kFieldCount];
    for (int f = 0; f < kFieldCount; ++f) old[f] = Text(static_cast<Field>(f));
    // The old size, which Resize and Free need.
    const std::size_t oldBytes = BlockBytes(old);
    if (empty) {
        ItemArena::Free(std::exchange(texts_, 0), oldBytes);
        return;
    }
    // The new texts may be views of the old block: the new block is made
    // aside first. An item whose texts are set one by one right after it
    // was made keeps growing its block where it is.
    std::string block(bytes, '\0');
    WriteBlock(block.data(), fields);
    // If the arena can resize the block where it stands, the reference is unchanged. Otherwise a
    // new block takes its place, and the old one is freed after the copy.
    if (ItemArena::Resize(texts_, oldBytes, bytes)) {
        std::memcpy(ItemArena::At(texts_), block.data(), bytes);
        return;
    }
    const ArenaRef next = ItemArena::Allocate(bytes);
    std::memcpy(ItemArena::At(next), block.data(), bytes);
    ItemArena::Free(std::exchange(texts_, next), oldBytes);
}

void cvSiteMapItem::SetText(Field field, std::string_view v) {
    std::string_view fields[kFieldCount];
    // The four other fields are views into the current block. ReplaceTexts copies them aside
    // before it touches that block.
    for (int f = 0; f < kFieldCount; ++f) fields[f] = f == field ? v : Text(static_cast<Field>(f));
    ReplaceTexts(fields);
}

void cvSiteMapItem::SetURL(std::string_view v) {
    SetText(kURL, v);
    // Lists that index URLs check this counter to know their index is stale.
    urlEpoch_.fetch_add(1, std::memory_order_relaxed);
}

void cvSiteMapItem::SetTexts(std::string_view url, std::string_view title, std::string_view keywords,
                             std::string_view description, std::string_view details) {
    const std::string_view fields[kFieldCount] = {url, title, keywords, description, details};
    ReplaceTexts(fields);
    // Bumped even when url equals the old URL, since the whole block is replaced.
    urlEpoch_.fetch_add(1, std::memory_order_relaxed);
}

} // namespace varnolt
