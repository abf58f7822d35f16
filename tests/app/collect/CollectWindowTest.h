#pragma once

// Helpers the collector window tests share.

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <QStringList>

#include "AppTest.h"
#include "TestPaths.h"
#include "app/shell/Dialogs.h"
#include "model/DorvaneProject.h"

namespace varnolt::app::test {

// The visible report window once it is there (null after the wait).
inline QWidget* WaitForReport(int timeoutMs = 60000) {
    const auto shown = [] {
        QWidget* report = FindWindow(QStringLiteral("frmSummary"));
        return report && report->isVisible();
    };
    if (!QTest::qWaitFor(shown, timeoutMs)) return nullptr;
    return FindWindow(QStringLiteral("frmSummary"));
}

inline QString ReportText(QWidget* report) {
    auto* box = Control<QTextEdit>(report, QStringLiteral("rtbReport"));
    return box ? box->toPlainText() : QString();
}

inline QString LabelText(QWidget* window, const QString& name) {
    auto* label = Control<QLabel>(window, name);
    return label ? label->text() : QString();
}

// The site map's URLs in its order.
inline QStringList SiteMapURLs(const DorvaneProject& project) {
    QStringList urls;
    for (const auto& item : project.SiteMap().All()) urls.append(QString::fromStdString(std::string(item->URL())));
    return urls;
}

// The messages shown so far (file dialogs left out).
inline QList<Dialogs::Shown> Messages() {
    QList<Dialogs::Shown> shown;
    for (const auto& entry : Dialogs::History())
        if (entry.kind == Dialogs::Kind::Message) shown.append(entry);
    return shown;
}

// True while the window is idle: frames enabled, progress panel hidden.
inline bool Idle(QWidget* window) {
    auto* start = Control<QPushButton>(window, QStringLiteral("cmdStart"));
    auto* panel = Control<QWidget>(window, QStringLiteral("picInProgress"));
    return start && panel && start->isEnabled() && !panel->isVisible();
}

} // namespace varnolt::app::test

// Short names: the windows' test helpers and the shared test support
// (servers, temporary folders) live in two namespaces called "test".
namespace at = varnolt::app::test;
namespace vt = varnolt::test;
