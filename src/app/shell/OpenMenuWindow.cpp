#include <QWidget>

#include "shell/Windows.h"

namespace varnolt::app {

void ShowMenuWindow() {
    auto* menu = new QWidget;
    menu->setObjectName(QStringLiteral("frmMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setWindowTitle(QObject::tr("Sitemap Varnolt Menu"));
    menu->show();
}

} // namespace varnolt::app
