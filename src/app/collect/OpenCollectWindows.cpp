#include <QMessageBox>

#include "shell/Dialogs.h"
#include "shell/Windows.h"

namespace varnolt::app {

void ShowCollectorWindow(CollectorKind) {
    Dialogs::Message(nullptr, QMessageBox::Information, QObject::tr("Collect"),
                     QObject::tr("The collector windows are not available in this version yet."));
    ShowMenuWindow();
}

void ShowReportWindow(const QString&, QWidget*) {}

} // namespace varnolt::app
