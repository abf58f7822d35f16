/*
 * Stores found-on pages per lower-cased URL; each lookup hands out and removes the oldest record
 * for that URL, so repeated lookups yield pages in the order added.
 */
#include "collect/FoundOnRecords.h"

#include "text/Case.h"

namespace varnolt {

void FoundOnRecords::Add(const std::string& url, const std::string& foundOn) {
    records_[LowerCase(url)].push_back(foundOn);
}

std::string FoundOnRecords::FindLinkSource(const std::string& url) {
    const auto it = records_.find(LowerCase(url));
    if (it == records_.end()) return "Not Found!";
    std::string source = std::move(it->second.front());
    it->second.erase(it->second.begin());
    // An emptied entry is erased because the next lookup's front() needs at least one record.
    if (it->second.empty()) records_.erase(it);
    return source;
}

std::size_t FoundOnRecords::Size() const {
    std::size_t n = 0;
    for (const auto& [url, pages] : records_) n += pages.size();
    return n;
}

} // namespace varnolt
