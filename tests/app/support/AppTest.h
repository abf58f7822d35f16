#pragma once

#include <QApplication>
#include <QString>
#include <QWidget>

#include <functional>

namespace varnolt::app::test {

// A top-level window by its object name (the visible one first), or null.
QWidget* FindWindow(const QString& objectName);

template <class T = QWidget>
T* Window(const QString& objectName) {
    return qobject_cast<T*>(FindWindow(objectName));
}

// A control of a window by its object name, or null.
template <class T = QWidget>
T* Control(QWidget* window, const QString& objectName) {
    return window ? window->findChild<T*>(objectName) : nullptr;
}

// Runs `act` once the window named `objectName` is shown (checked every
// 10 ms): how a test answers a modal window that its action opens.
void WhenShown(const QString& objectName, std::function<void(QWidget*)> act);

// Before each test: every top-level window closed and deleted, dialogs in
// test mode with no answers and no history, a fresh current project.
void ResetApp();

} // namespace varnolt::app::test
