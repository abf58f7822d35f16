#include <QMessageBox>

#include "shell/Dialogs.h"
#include "shell/Windows.h"

namespace varnolt::app {

void ShowAdvancedOptions(QWidget* owner) {
    Dialogs::Message(owner, QMessageBox::Information, QObject::tr("Advanced Options"),
                     QObject::tr("The Advanced Options window is not available in this version yet."));
}

} // namespace varnolt::app
