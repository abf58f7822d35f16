#include "shell/WindowLook.h"

#include <QFont>
#include <QLayout>
#include <QScreen>
#include <QWidget>

namespace varnolt::app {

void UseLightGreyBackground(QWidget* window) {
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, QColor(0xEE, 0xEE, 0xEE));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

void UseFixedSingleBorder(QWidget* window) {
    const Qt::WindowType type = window->windowType() == Qt::Widget ? Qt::Window : window->windowType();
    window->setWindowFlags(type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    if (window->layout()) window->layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void CentreOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen) return;
    window->adjustSize();
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

QFont BoldFont(const QFont& base, double pointSize) {
    QFont font = base;
    font.setPointSizeF(pointSize);
    font.setBold(true);
    return font;
}

} // namespace varnolt::app
