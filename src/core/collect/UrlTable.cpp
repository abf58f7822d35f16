/*
 * Add stores each URL text once in the deque, a default record at the same index, and a map key
 * that views the stored text.
 */
#include "collect/UrlTable.h"

namespace varnolt {

UrlTable::Id UrlTable::Add(const std::string& url) {
    if (const auto it = ids_.find(url); it != ids_.end()) return it->second;
    const Id id = static_cast<Id>(texts_.size());
    texts_.push_back(url);
    records_.emplace_back();
    // The key views the deque's copy, not the caller's string, so it outlives the argument.
    ids_.emplace(texts_.back(), id);
    return id;
}

const UrlTable::Record* UrlTable::Find(std::string_view url) const {
    const auto it = ids_.find(url);
    return it == ids_.end() ? nullptr : &records_[it->second];
}

void UrlTable::ForgetVettings() {
    for (Record& record : records_) record.vetting = Vetting::NotYet;
}

void UrlTable::Clear() {
    ids_.clear();
    records_.clear();
    texts_.clear();
}

} // namespace varnolt
