/*
 * Keeps a 1-based list of shared item references and answers URL lookups from two hash maps, one
 * keyed by the exact URL and one by its lower-cased form. EnsureIndex builds the maps lazily, Add
 * extends them while the global URL epoch is unchanged, and Remove and RemoveAll drop them because
 * shifted or cleared items would leave stored positions wrong. CheckDuplicate finds a match
 * through FindURL and copies the candidate's fields onto the listed item.
 */
#include "model/cvSiteMap.h"

#include "text/Case.h"

namespace varnolt {

void cvSiteMap::Add(SiteMapItemPtr oAdd) {
    items_.push_back(std::move(oAdd));
    // With no index built there is nothing to extend; EnsureIndex builds the whole index later.
    if (indexValid_) {
        // A changed epoch means some item's URL may have changed since the build, so extending the
        // old maps would mix old and new keys.
        if (cvSiteMapItem::UrlEpoch() != indexEpoch_) {
            DropIndex();
        } else {
            IndexAt(items_.size() - 1);
        }
    }
}

void cvSiteMap::Remove(std::int32_t lIndex) {
    // Indexes outside 1..Count are ignored.
    if (lIndex < 1 || lIndex > Count()) return;
    items_.erase(items_.begin() + (lIndex - 1));
    // Erasing shifts every later item down one place, so every position stored past lIndex is
    // wrong.
    DropIndex();
}

void cvSiteMap::RemoveAll() {
    items_.clear();
    DropIndex();
}

SiteMapItemPtr cvSiteMap::Items(std::int32_t lIndex) const {
    if (lIndex < 1 || lIndex > Count()) return nullptr;
    return items_[static_cast<std::size_t>(lIndex - 1)];
}

void cvSiteMap::DropIndex() {
    indexValid_ = false;
    exact_.clear();
    lower_.clear();
    // lowered_ goes with the maps because the keys of lower_ view its strings.
    lowered_.clear();
}

void cvSiteMap::IndexAt(std::size_t pos) {
    // Null references are left out, so FindURL never returns their position.
    if (!items_[pos]) return;
    const std::string_view url = items_[pos]->URL();
    const auto position = static_cast<std::int32_t>(pos + 1);
    // emplace keeps an existing entry, so each key keeps its lowest position.
    exact_.emplace(url, position);
    std::string low = LowerCase(url);
    // An already lower-case URL is keyed by the item's own text, with no copy.
    if (low == url) {
        lower_.emplace(url, position);
    } else if (lower_.find(low) == lower_.end()) {
        lowered_.push_back(std::move(low));
        lower_.emplace(std::string_view(lowered_.back()), position);
    }
}

void cvSiteMap::EnsureIndex() {
    if (indexValid_ && indexEpoch_ == cvSiteMapItem::UrlEpoch()) return;
    DropIndex();
    // The epoch is taken before the build, so any URL change after it shows as stale.
    indexEpoch_ = cvSiteMapItem::UrlEpoch();
    exact_.reserve(items_.size());
    lower_.reserve(items_.size());
    for (std::size_t i = 0; i < items_.size(); ++i) IndexAt(i);
    indexValid_ = true;
}

std::int32_t cvSiteMap::FindURL(std::string_view url, bool caseSensitive) {
    EnsureIndex();
    if (caseSensitive) {
        auto it = exact_.find(url);
        return it == exact_.end() ? 0 : it->second;
    }
    // The query is lower-cased the same way the keys were.
    auto it = lower_.find(LowerCase(url));
    return it == lower_.end() ? 0 : it->second;
}

bool cvSiteMap::CheckDuplicate(const cvSiteMapItem& oItem, bool CaseSensitive, bool UpdateMetas) {
    const std::int32_t pos = FindURL(oItem.URL(), CaseSensitive);
    if (pos == 0) return false;
    // FindURL returned a 1-based position, within 1..Count, of a non-null item.
    cvSiteMapItem& found = *items_[static_cast<std::size_t>(pos - 1)];
    if (!oItem.LastMod().empty()) found.SetLastMod(oItem.LastMod());
    if (oItem.PageSize() > 0) found.SetPageSize(oItem.PageSize());
    if (UpdateMetas) {
        found.SetTitle(oItem.Title());
        found.SetKeywords(oItem.Keywords());
        found.SetDescription(oItem.Description());
        // Read from the same page as the tags, so they are renewed with them.
        found.SetAlternates(oItem.Alternates());
        found.SetImages(oItem.Images());
    }
    return true;
}

} // namespace varnolt
