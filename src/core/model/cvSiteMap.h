#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/cvSiteMapItem.h"

namespace varnolt {

// The ordered, 1-based list of item references. The list keeps the very
// objects added; one item may stand in two lists at once.
//
// CheckDuplicate answers from two hash indexes (exact URL and lower-cased
// URL, each mapping to the lowest position holding it), built on first use
// and kept right by Add. Remove and any URL change on any item make them
// stale; they are rebuilt on the next CheckDuplicate. A duplicate pass of n
// candidates therefore costs O(n) rather than a scan of the list per call.
class cvSiteMap {
public:
    cvSiteMap() = default;
    cvSiteMap(const cvSiteMap&) = delete;
    cvSiteMap& operator=(const cvSiteMap&) = delete;

    void Add(SiteMapItemPtr oAdd);
    void Remove(std::int32_t lIndex);
    void RemoveAll();
    std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
    // Null when lIndex is outside 1..Count.
    SiteMapItemPtr Items(std::int32_t lIndex) const;

    // True when an item with oItem's URL is listed; the first such item in
    // list order then takes over oItem's non-empty LastMod, positive
    // PageSize and (with UpdateMetas) its title, keywords, description,
    // language alternates and images.
    bool CheckDuplicate(const cvSiteMapItem& oItem, bool CaseSensitive, bool UpdateMetas);

    // 1-based position of the first item whose URL matches, or 0.
    std::int32_t FindURL(std::string_view url, bool caseSensitive);

    // Direct access for loops that visit every item.
    const std::vector<SiteMapItemPtr>& All() const { return items_; }
    void Reserve(std::size_t n) { items_.reserve(n); }

private:
    void EnsureIndex();
    void IndexAt(std::size_t pos);
    void DropIndex();

    std::vector<SiteMapItemPtr> items_;

    bool indexValid_ = false;
    std::uint64_t indexEpoch_ = 0;
    // Keys view the items' own URL text, or lower-cased copies in lowered_.
    std::unordered_map<std::string_view, std::int32_t> exact_;
    std::unordered_map<std::string_view, std::int32_t> lower_;
    std::deque<std::string> lowered_;
};

} // namespace varnolt
