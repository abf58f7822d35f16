#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "model/PageExtras.h"

namespace varnolt {

// One page of the site map: thirteen plain properties, stored and returned
// unchanged, and the page's language alternates and images, which few pages
// have and which therefore live outside the item (see PageExtrasHandle).
// Items are shared by reference between lists (see cvSiteMap).
class cvSiteMapItem {
public:
    const std::string& URL() const { return url_; }
    void SetURL(std::string v) {
        url_ = std::move(v);
        // Lists that index URLs check this counter to know their index is stale.
        urlEpoch_.fetch_add(1, std::memory_order_relaxed);
    }

    const std::string& LastMod() const { return lastMod_; }
    void SetLastMod(std::string v) { lastMod_ = std::move(v); }
    const std::string& ChangeFreq() const { return changeFreq_; }
    void SetChangeFreq(std::string v) { changeFreq_ = std::move(v); }
    const std::string& Title() const { return title_; }
    void SetTitle(std::string v) { title_ = std::move(v); }
    const std::string& Keywords() const { return keywords_; }
    void SetKeywords(std::string v) { keywords_ = std::move(v); }
    const std::string& Description() const { return description_; }
    void SetDescription(std::string v) { description_ = std::move(v); }
    std::int32_t PageSize() const { return pageSize_; }
    void SetPageSize(std::int32_t v) { pageSize_ = v; }
    const std::string& Status() const { return status_; }
    void SetStatus(std::string v) { status_ = std::move(v); }
    const std::string& Details() const { return details_; }
    void SetDetails(std::string v) { details_ = std::move(v); }
    const std::string& LinkFoundOn() const { return linkFoundOn_; }
    void SetLinkFoundOn(std::string v) { linkFoundOn_ = std::move(v); }
    bool OnYahoo() const { return onYahoo_; }
    void SetOnYahoo(bool v) { onYahoo_ = v; }
    bool OnGoogle() const { return onGoogle_; }
    void SetOnGoogle(bool v) { onGoogle_ = v; }
    std::uint8_t Priority() const { return priority_; }
    void SetPriority(std::uint8_t v) { priority_ = v; }

    // The page's language versions and images, empty for most pages.
    const std::vector<LanguageAlternate>& Alternates() const { return extras_.Alternates(); }
    void SetAlternates(std::vector<LanguageAlternate> v) { extras_.SetAlternates(std::move(v)); }
    const std::vector<std::string>& Images() const { return extras_.Images(); }
    void SetImages(std::vector<std::string> v) { extras_.SetImages(std::move(v)); }
    bool HasExtras() const { return !extras_.Empty(); }

    // Bumped by every SetURL on any item.
    static std::uint64_t UrlEpoch() { return urlEpoch_.load(std::memory_order_relaxed); }

private:
    std::string url_;
    std::string lastMod_;
    std::string changeFreq_;
    std::string title_;
    std::string keywords_;
    std::string description_;
    std::int32_t pageSize_ = 0;
    std::string status_;
    std::string details_;
    std::string linkFoundOn_;
    bool onYahoo_ = false;
    bool onGoogle_ = false;
    std::uint8_t priority_ = 0;
    PageExtrasHandle extras_;

    static inline std::atomic<std::uint64_t> urlEpoch_{0};
};

} // namespace varnolt
