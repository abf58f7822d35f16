#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "TestPaths.h"
#include "app/shell/AppFolders.h"
#include "model/DorvaneProject.h"

namespace varnolt::app::test {

using varnolt::test::DataDir;
using varnolt::test::ReadFile;
using varnolt::test::TempDir;
using varnolt::test::WriteFile;

// Items http://www.example.com/pageN.html with a title, a date, a change
// frequency and a priority that differ from item to item.
inline void FillProject(DorvaneProject& project, int count) {
    project.SiteMap().Reserve(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
        auto item = cvSiteMapItem::New();
        item->SetURL("http://www.example.com/page" + std::to_string(i) + ".html");
        item->SetTitle("Page <" + std::to_string(i) + ">");
        item->SetDescription("About page " + std::to_string(i));
        item->SetLastMod("2024-01-" + std::string(i % 28 < 9 ? "0" : "") + std::to_string(i % 28 + 1));
        item->SetChangeFreq(i % 2 ? "Weekly" : "Never");
        item->SetPriority(static_cast<std::uint8_t>(i % 11));
        project.SiteMap().Add(item);
    }
}

// The shipped colour list beside the test program, as the sources have it
// now (a copy left by an earlier build is brought up to date).
inline void EnsureColorList() {
    const std::filesystem::path target = DataFile(QStringLiteral("colorlist.txt")).toStdString();
    std::string shipped = ReadFile(DataDir() / ".." / ".." / "data" / "colorlist.txt");
    if (shipped.empty()) shipped = "Black # 000000\r\nRed # FF0000\r\nWhite # FFFFFF\r\n";
    if (!std::filesystem::exists(target) || ReadFile(target) != shipped) WriteFile(target, shipped);
}

} // namespace varnolt::app::test
