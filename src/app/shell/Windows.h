#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "collect/CollectionRun.h"

class QWidget;

namespace varnolt::app {

// How one window opens another. Each function is defined in the folder of
// the window it opens, so windows of different subsystems do not include
// each other's classes. All work on CurrentProject().

// The main menu, not modal (shell/).
void ShowMenuWindow();

// A collector window on the current project, not modal (collect/).
void ShowCollectorWindow(CollectorKind kind);

// The Sitemap Editor on the current project, not modal (editor/).
struct EditorRequest {
    // Select every item and start a tag synchronisation of them, with the
    // last-modified dates left alone (after a collection with Verify and
    // Synchronize ticked).
    bool synchronizeAll = false;
};
void ShowEditorWindow(const EditorRequest& request = {});

// The generator windows, modal over their owner (generate/).
enum class GeneratorKind { GoogleXml, YahooText, StaticHtml };
void ShowGeneratorWindow(GeneratorKind kind, QWidget* owner);
// The editor's list as the static HTML generator reads it: the 1-based site
// map positions of its rows in the order shown, and a re-sort of the list by
// one of the generator's output orders ("By URL Alphabetic", "By Priority",
// "By Last Modified"), which the list keeps afterwards. Without it the
// generator reads the site map in its own order.
struct SitemapListOrder {
    std::function<std::vector<std::int32_t>()> rows;
    std::function<void(const QString& order)> sortBy;
};
void ShowGeneratorWindow(GeneratorKind kind, QWidget* owner, const SitemapListOrder& list);

// The Advanced Options window, modal over a collector window (collect/).
void ShowAdvancedOptions(QWidget* owner);

// The FTP host and folder window, modal; true when the user chose a folder
// (stored in the project) (ftp/).
bool ShowFtpFolderWindow(QWidget* owner);

// The upload window for the files a generator wrote (full local paths, in
// writing order), modal (ftp/).
void ShowUploadWindow(const QStringList& files, QWidget* owner);

// The collection report window, modal, showing the project's last report
// (LastReport), or a report made for the user (collect/).
void ShowReportWindow(const std::string& storedRtf, QWidget* owner);
void ShowReportWindow(const Report& report, QWidget* owner);

} // namespace varnolt::app
