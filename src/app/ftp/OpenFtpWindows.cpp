#include <QMessageBox>

#include "shell/Dialogs.h"
#include "shell/Windows.h"

namespace varnolt::app {

bool ShowFtpFolderWindow(QWidget* owner) {
    Dialogs::Message(owner, QMessageBox::Information, QObject::tr("FTP"),
                     QObject::tr("The FTP settings window is not available in this version yet."));
    return false;
}

void ShowUploadWindow(const QStringList&, QWidget* owner) {
    Dialogs::Message(owner, QMessageBox::Information, QObject::tr("Upload"),
                     QObject::tr("The upload window is not available in this version yet."));
}

} // namespace varnolt::app
