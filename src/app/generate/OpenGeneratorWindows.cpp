#include <QMessageBox>

#include "shell/Dialogs.h"
#include "shell/Windows.h"

namespace varnolt::app {

void ShowGeneratorWindow(GeneratorKind, QWidget* owner) {
    Dialogs::Message(owner, QMessageBox::Information, QObject::tr("Generate"),
                     QObject::tr("The sitemap generators are not available in this version yet."));
}

} // namespace varnolt::app
