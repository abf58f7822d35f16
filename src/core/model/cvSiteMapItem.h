#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/ItemArena.h"
#include "model/PageExtras.h"
#include "model/SharedTexts.h"

namespace varnolt {

class cvSiteMapItem;

// A counted reference to an item in the item arena, 4 bytes: what lists
// hold and Items returns. The item lives as long as any reference to it.
// Copies may be made and dropped on any thread.
class SiteMapItemPtr {
public:
    SiteMapItemPtr() noexcept = default;
    SiteMapItemPtr(std::nullptr_t) noexcept {}
    SiteMapItemPtr(const SiteMapItemPtr& other) noexcept;
    SiteMapItemPtr(SiteMapItemPtr&& other) noexcept : ref_(other.ref_) { other.ref_ = 0; }
    SiteMapItemPtr& operator=(SiteMapItemPtr other) noexcept {
        std::swap(ref_, other.ref_);
        return *this;
    }
    ~SiteMapItemPtr() { reset(); }

    cvSiteMapItem* get() const { return ref_ ? reinterpret_cast<cvSiteMapItem*>(ItemArena::At(ref_)) : nullptr; }
    cvSiteMapItem* operator->() const { return get(); }
    cvSiteMapItem& operator*() const { return *get(); }
    explicit operator bool() const { return ref_ != 0; }
    void reset() noexcept;

    friend bool operator==(const SiteMapItemPtr& a, const SiteMapItemPtr& b) { return a.ref_ == b.ref_; }
    friend bool operator==(const SiteMapItemPtr& a, std::nullptr_t) { return a.ref_ == 0; }

private:
    friend class cvSiteMapItem;
    explicit SiteMapItemPtr(ArenaRef adopted) noexcept : ref_(adopted) {}

    ArenaRef ref_ = 0;
};

// One page of the site map: thirteen plain properties, stored and returned
// unchanged, and the page's language alternates and images, which few pages
// have and which therefore live outside the item (see PageExtrasHandle).
// Items are shared by reference between lists (see cvSiteMap);
// cvSiteMapItem::New makes one. A plain cvSiteMapItem value (a candidate,
// a copy) works alike but stands in no list.
//
// The item is 40 bytes; its texts live in the item arena. The URL, title,
// keywords, description and notes share one block; the change frequency,
// last-modified date, status and the page the link was found on are
// SharedTexts, stored once however many items carry them.
//
// The texts come back as views. A view stays valid until a text of the same
// item is set or the item goes; copy it to keep it longer.
class cvSiteMapItem {
public:
    cvSiteMapItem() noexcept = default;
    cvSiteMapItem(const cvSiteMapItem& other);
    cvSiteMapItem(cvSiteMapItem&& other) noexcept;
    cvSiteMapItem& operator=(const cvSiteMapItem& other);
    cvSiteMapItem& operator=(cvSiteMapItem&& other) noexcept;
    ~cvSiteMapItem();

    // A new item with every property empty, for a list to hold.
    static SiteMapItemPtr New();

    std::string_view URL() const { return Text(kURL); }
    void SetURL(std::string_view v);
    std::string_view LastMod() const { return SharedTexts::View(lastMod_); }
    void SetLastMod(std::string_view v) { SetShared(lastMod_, v); }
    std::string_view ChangeFreq() const { return SharedTexts::View(changeFreq_); }
    void SetChangeFreq(std::string_view v) { SetShared(changeFreq_, v); }
    std::string_view Title() const { return Text(kTitle); }
    void SetTitle(std::string_view v) { SetText(kTitle, v); }
    std::string_view Keywords() const { return Text(kKeywords); }
    void SetKeywords(std::string_view v) { SetText(kKeywords, v); }
    std::string_view Description() const { return Text(kDescription); }
    void SetDescription(std::string_view v) { SetText(kDescription, v); }
    std::int32_t PageSize() const { return pageSize_; }
    void SetPageSize(std::int32_t v) { pageSize_ = v; }
    std::string_view Status() const { return SharedTexts::View(status_); }
    void SetStatus(std::string_view v) { SetShared(status_, v); }
    std::string_view Details() const { return Text(kDetails); }
    void SetDetails(std::string_view v) { SetText(kDetails, v); }
    std::string_view LinkFoundOn() const { return SharedTexts::View(linkFoundOn_); }
    void SetLinkFoundOn(std::string_view v) { SetShared(linkFoundOn_, v); }
    bool OnYahoo() const { return onYahoo_; }
    void SetOnYahoo(bool v) { onYahoo_ = v; }
    bool OnGoogle() const { return onGoogle_; }
    void SetOnGoogle(bool v) { onGoogle_ = v; }
    std::uint8_t Priority() const { return priority_; }
    void SetPriority(std::uint8_t v) { priority_ = v; }

    // The URL, title, keywords, description and notes at once, as a loader
    // sets them: one block instead of five steps.
    void SetTexts(std::string_view url, std::string_view title, std::string_view keywords, std::string_view description,
                  std::string_view details);

    // The page's language versions and images, empty for most pages.
    const std::vector<LanguageAlternate>& Alternates() const { return extras_.Alternates(); }
    void SetAlternates(std::vector<LanguageAlternate> v) { extras_.SetAlternates(std::move(v)); }
    const std::vector<std::string>& Images() const { return extras_.Images(); }
    void SetImages(std::vector<std::string> v) { extras_.SetImages(std::move(v)); }
    bool HasExtras() const { return !extras_.Empty(); }

    // Bumped by every change of any item's URL.
    static std::uint64_t UrlEpoch() { return urlEpoch_.load(std::memory_order_relaxed); }

private:
    friend class SiteMapItemPtr;
    enum Field { kURL, kTitle, kKeywords, kDescription, kDetails, kFieldCount };

    std::string_view Text(Field field) const;
    void SetText(Field field, std::string_view v);
    void ReplaceTexts(const std::string_view (&fields)[kFieldCount]);
    static void SetShared(ArenaRef& slot, std::string_view v) {
        const ArenaRef next = SharedTexts::Acquire(v);
        SharedTexts::Release(slot);
        slot = next;
    }
    void ReleaseAll() noexcept;

    // Holders of an item made by New; unused in plain values.
    std::atomic<std::uint32_t> refs_{0};
    std::int32_t pageSize_ = 0;
    ArenaRef texts_ = 0; // the five free texts; 0 when all are empty
    ArenaRef lastMod_ = 0;
    ArenaRef changeFreq_ = 0;
    ArenaRef status_ = 0;
    ArenaRef linkFoundOn_ = 0;
    std::uint8_t priority_ = 0;
    bool onYahoo_ = false;
    bool onGoogle_ = false;
    PageExtrasHandle extras_;

    static inline std::atomic<std::uint64_t> urlEpoch_{0};
};

inline std::string_view cvSiteMapItem::Text(Field field) const {
    if (!texts_) return {};
    // The block: the five lengths (7 bits a byte, low bits first, high bit
    // set on all but the last byte of each), then the five texts.
    const auto* p = reinterpret_cast<const unsigned char*>(ItemArena::At(texts_));
    std::size_t before = 0;
    std::size_t length = 0;
    for (int f = 0; f < kFieldCount; ++f) {
        std::size_t n = *p & 0x7F;
        for (unsigned shift = 7; *p++ & 0x80; shift += 7) n |= static_cast<std::size_t>(*p & 0x7F) << shift;
        if (f < field) before += n;
        if (f == field) length = n;
    }
    return {reinterpret_cast<const char*>(p) + before, length};
}

inline SiteMapItemPtr::SiteMapItemPtr(const SiteMapItemPtr& other) noexcept : ref_(other.ref_) {
    if (ref_) get()->refs_.fetch_add(1, std::memory_order_relaxed);
}

} // namespace varnolt
