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
    // What the crawler's rules said of a URL, kept so a queue entry is
    // vetted once however often fetch-ahead passes it.
    enum class Vetting : std::uint8_t { NotYet, Fetch, Fail };
    struct Record {
        int listed = 0;       // entries in the to-do, done and failed lists together
        int queued = 0;       // entries in the to-do queue
        bool done = false;    // in the done list
        bool reached = false; // fetched under another URL's redirect
        Vetting vetting = Vetting::NotYet;
    };

    // The number of url, added when new.
    Id Add(const std::string& url);
    // Null when the table does not hold url.
    const Record* Find(std::string_view url) const;
    Record& operator[](Id id) { return records_[id]; }
    const std::string& Text(Id id) const { return texts_[id]; }
    // Every URL to be vetted again (the rules changed).
    void ForgetVettings();
    void Clear();

private:
    std::deque<std::string> texts_; // a deque: its elements never move
    std::vector<Record> records_;
    std::unordered_map<std::string_view, Id> ids_; // views of texts_
};

} // namespace varnolt
