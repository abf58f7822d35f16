/*
 * Helpers shared by the collection tests: a fake environment whose seconds and today are read at
 * each call, with a fixed now and a sound player that records every call, a builder of site-map
 * items with all four texts set, and a splitter of report text into lines. RunEnvironment values
 * made here capture the FakeEnvironment by pointer, so it must outlive them.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "collect/RunEnvironment.h"
#include "model/cvSiteMapItem.h"

namespace varnolt::test {

// A run environment with a hand-driven clock and a recording sound player.
struct FakeEnvironment {
    // Read through the lambda at each call, so changing it moves the clock of environments already
    // made; 36000 s is ten hours after midnight.
    double seconds = 36000.0; // 10:00:00
    std::string today = "2026-12-13";
    std::vector<std::pair<std::string, bool>> sounds;

    RunEnvironment Make() {
        RunEnvironment env;
        // Fixed: it follows neither seconds nor today.
        env.now = [] { return DateTime::FromCivil(2026, 12, 13, 10, 0, 0); };
        env.secondsSinceMidnight = [this] { return seconds; };
        env.today = [this] { return today; };
        // Each call is kept as (path, wait) in call order, so tests can check what played and
        // whether the run waited for it.
        env.playWave = [this](const std::string& path, bool wait) { sounds.emplace_back(path, wait); };
        env.appPath = "/opt/varnolt";
        return env;
    }
};

inline SiteMapItemPtr MakeItem(const std::string& url, const std::string& title = "T",
                               const std::string& keywords = "k", const std::string& description = "d") {
    auto item = cvSiteMapItem::New();
    item->SetURL(url);
    item->SetTitle(title);
    item->SetKeywords(keywords);
    item->SetDescription(description);
    return item;
}

// The report's plain text cut into lines at CR LF.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find("\r\n", from);
        if (at == std::string::npos) {
            // A text ending in CR LF gives no trailing empty line, and an empty text gives none at
            // all; an empty line between two CR LF pairs is kept, so "a\r\n\r\n" gives {"a", ""}.
            if (from < text.size()) lines.push_back(text.substr(from));
            break;
        }
        lines.push_back(text.substr(from, at - from));
        from = at + 2;
    }
    return lines;
}

} // namespace varnolt::test
