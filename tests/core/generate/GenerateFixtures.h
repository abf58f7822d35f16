#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "TestPaths.h"
#include "model/cvSiteMap.h"

namespace varnolt::test {

// An item with the fields the generators read.
inline SiteMapItemPtr MakeItem(std::string url, std::string title = {}, std::string lastMod = "2024-01-15",
                               std::string changeFreq = "Weekly", std::uint8_t priority = 5,
                               std::string description = {}) {
    auto item = cvSiteMapItem::New();
    item->SetURL(std::move(url));
    item->SetTitle(std::move(title));
    item->SetLastMod(std::move(lastMod));
    item->SetChangeFreq(std::move(changeFreq));
    item->SetPriority(priority);
    item->SetDescription(std::move(description));
    return item;
}

// Items http://www.example.com/page1.html ... pageN.html.
inline void FillSiteMap(cvSiteMap& map, int n) {
    map.Reserve(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) map.Add(MakeItem("http://www.example.com/page" + std::to_string(i) + ".html"));
}

// Runs xmllint --schema on a file (plain or gzip); the diagnostics go to the
// returned text, empty when the file validates.
inline std::string SchemaErrors(const std::filesystem::path& file, const std::string& xsdName) {
    const auto xsd = DataDir() / "generate" / xsdName;
    const auto log = file.string() + ".xmllint.log";
    const std::string cmd =
        "xmllint --noout --schema '" + xsd.string() + "' '" + file.string() + "' >'" + log + "' 2>&1";
    const int rc = std::system(cmd.c_str());
    std::string out = ReadFile(log);
    std::filesystem::remove(log);
    return rc == 0 ? std::string() : (out.empty() ? "xmllint failed" : out);
}

} // namespace varnolt::test
