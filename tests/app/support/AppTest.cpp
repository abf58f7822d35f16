#include "AppTest.h"

#include <QCoreApplication>
#include <QEvent>

#include "shell/CurrentProject.h"
#include "shell/Dialogs.h"

namespace varnolt::app::test {

QWidget* FindWindow(const QString& objectName) {
    QWidget* hidden = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() != objectName) continue;
        if (widget->isVisible()) return widget;
        if (!hidden) hidden = widget;
    }
    return hidden;
}

void ResetApp() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        widget->close();
        widget->deleteLater();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Dialogs::Reset();
    Dialogs::SetTestMode(true);
    NewCurrentProject();
}

} // namespace varnolt::app::test
