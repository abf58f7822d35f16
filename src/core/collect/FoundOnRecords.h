#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace varnolt {

// The pages on which queued URLs were found. Lookup gives the first record
// (in the order added) whose URL equals the asked one without regard to
// letter case, and removes it; records are kept per lower-cased URL so a
// lookup costs the same however many pages the crawl has seen.
class FoundOnRecords {
public:
    void Add(const std::string& url, const std::string& foundOn);
    // The found-on page, or "Not Found!" when no record matches.
    std::string FindLinkSource(const std::string& url);
    void Clear() { records_.clear(); }
    std::size_t Size() const;

private:
    // Pages per lower-cased URL, oldest first: nearly always one, so a
    // vector (one small allocation) rather than a deque (two large ones).
    std::unordered_map<std::string, std::vector<std::string>> records_;
};

} // namespace varnolt
