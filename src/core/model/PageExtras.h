#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace varnolt {

// One language version of a page: the hreflang code as the page gives it
// ("de", "en-GB", "x-default") and the absolute URL of that version.
struct LanguageAlternate {
    std::string hreflang;
    std::string href;
    bool operator==(const LanguageAlternate&) const = default;
};

// A page reader keeps at most this many of each per page, so one page cannot
// make an item of the site map (and the project file) grow without bound.
inline constexpr std::size_t kMaxPageImages = 1000;
inline constexpr std::size_t kMaxPageAlternates = 1000;

// What a page tells beyond its tags: its language versions and the absolute
// URLs of its images, in page order without repeats.
struct PageExtras {
    std::vector<LanguageAlternate> alternates;
    std::vector<std::string> images;
    bool Empty() const { return alternates.empty() && images.empty(); }
};

// The extras of one site map item, kept apart from the item's body: one
// pointer, null for the pages that have none (most of them). Copying an
// item copies its extras.
class PageExtrasHandle {
public:
    PageExtrasHandle() = default;
    PageExtrasHandle(const PageExtrasHandle& other)
        : extras_(other.extras_ ? std::make_unique<PageExtras>(*other.extras_) : nullptr) {}
    PageExtrasHandle(PageExtrasHandle&&) noexcept = default;
    PageExtrasHandle& operator=(const PageExtrasHandle& other) {
        if (this != &other) extras_ = other.extras_ ? std::make_unique<PageExtras>(*other.extras_) : nullptr;
        return *this;
    }
    PageExtrasHandle& operator=(PageExtrasHandle&&) noexcept = default;

    const std::vector<LanguageAlternate>& Alternates() const { return extras_ ? extras_->alternates : kNoAlternates; }
    const std::vector<std::string>& Images() const { return extras_ ? extras_->images : kNoImages; }
    void SetAlternates(std::vector<LanguageAlternate> v) {
        if (v.empty() && !extras_) return;
        Mutable().alternates = std::move(v);
        DropWhenEmpty();
    }
    void SetImages(std::vector<std::string> v) {
        if (v.empty() && !extras_) return;
        Mutable().images = std::move(v);
        DropWhenEmpty();
    }
    bool Empty() const { return !extras_; }

private:
    PageExtras& Mutable() {
        if (!extras_) extras_ = std::make_unique<PageExtras>();
        return *extras_;
    }
    void DropWhenEmpty() {
        if (extras_ && extras_->Empty()) extras_.reset();
    }

    static inline const std::vector<LanguageAlternate> kNoAlternates{};
    static inline const std::vector<std::string> kNoImages{};
    std::unique_ptr<PageExtras> extras_;
};

} // namespace varnolt
