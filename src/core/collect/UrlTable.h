#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace varnolt {

// The URLs of one crawl, each text kept once: the crawler's lists name URLs
// by their number here, and one lookup tells all the crawl knows of a URL.
// Numbers and the texts' references stay valid until Clear.
class UrlTable {
public:
    using Id = std::uint32_t;
    struct Record {
        int listed = 0;       // entries in the to-do, done and failed lists together
        int queued = 0;       // entries in the to-do queue
        bool done = false;    // in the done list
        bool reached = false; // fetched under another URL's redirect
    };

    // The number of url, added when new.
    Id Add(const std::string& url);
    // Null when the table does not hold url.
    const Record* Find(std::string_view url) const;
    Record& operator[](Id id) { return records_[id]; }
    const std::string& Text(Id id) const { return texts_[id]; }
    void Clear();

private:
    std::deque<std::string> texts_; // a deque: its elements never move
    std::vector<Record> records_;
    std::unordered_map<std::string_view, Id> ids_; // views of texts_
};

} // namespace varnolt
