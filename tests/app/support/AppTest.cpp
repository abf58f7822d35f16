/*
 * Helpers for tests that drive the app's Qt windows: top-level windows are found by object name,
 * an action waits for a window to appear (for windows shown modally), and ResetApp clears the app
 * between tests. ResetApp deletes every top-level window, flushes deferred deletions, puts Dialogs
 * into test mode with no history and creates a new current project, in that order.
 */
#include "AppTest.h"

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QTimer>

#include "app/shell/CurrentProject.h"
#include "app/shell/Dialogs.h"

namespace varnolt::app::test {

// A visible match wins; when only hidden ones match, the first hidden one is returned, and null
// when none has that name.
QWidget* FindWindow(const QString& objectName) {
    QWidget* hidden = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() != objectName) continue;
        if (widget->isVisible()) return widget;
        if (!hidden) hidden = widget;
    }
    return hidden;
}

void WhenShown(const QString& objectName, std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, objectName, act] {
        QWidget* window = FindWindow(objectName);
        if (!window || !window->isVisible()) return;
        // The timer is stopped before act runs, so it does not fire again while act answers a
        // modal window with its own event loop.
        timer->stop();
        timer->deleteLater();
        act(window);
    });
    timer->start();
}

void ResetApp() {
    // Windows are deleted here and now, whether or not they would agree to
    // close: none may outlive the project replaced below.
    QList<QPointer<QWidget>> windows;
    // QPointer turns a window deleted together with an earlier one into null instead of a dangling
    // pointer.
    for (QWidget* widget : QApplication::topLevelWidgets()) windows.append(widget);
    for (const auto& window : windows) {
        if (window && !window->parentWidget()) delete window.data();
    }
    // The second pass deletes any top-level window that had a parent; entries already deleted are
    // null, and deleting null does nothing.
    for (const auto& window : windows) delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Dialogs::Reset();
    Dialogs::SetTestMode(true);
    NewCurrentProject();
}

} // namespace varnolt::app::test
