/*
 * Small helpers that give the program's windows their shared look: background colour, button
 * naming, fixed borders, centring and bold fonts.
 */
#include "app/shell/WindowLook.h"

#include <QFont>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace varnolt::app {

void UseBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // Without auto-fill, the palette's Window colour is not painted behind the widget.
    widget->setAutoFillBackground(true);
}

QPushButton* NamedButton(QWidget* parent, const QString& objectName, const QString& caption, bool autoDefault) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    // Auto-default is only ever switched off here; otherwise Qt's default for the button stands.
    if (!autoDefault) button->setAutoDefault(false);
    return button;
}

void UseFixedSingleBorder(QWidget* window) {
    // A plain widget is promoted to a window, while a dialog keeps its own type.
    const Qt::WindowType type = window->windowType() == Qt::Widget ? Qt::Window : window->windowType();
    window->setWindowFlags(type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    // The fixed size comes from the layout constraint, so a window without a layout keeps a
    // resizable size.
    if (window->layout()) window->layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void CentreOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen) return;
    // adjustSize runs first, so the frame geometry that gets centred is the final size.
    window->adjustSize();
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

QLabel* ProgressPanelLabel(QWidget* parent, const QString& objectName, const QString& text, bool large) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    // Large labels are 14.25 points and the others 8.25, both bold Tahoma.
    label->setFont(BoldFont(QFont(QStringLiteral("Tahoma")), large ? 14.25 : 8.25));
    return label;
}

QFont BoldFont(const QFont& base, double pointSize) {
    QFont font = base;
    font.setPointSizeF(pointSize);
    font.setBold(true);
    return font;
}

} // namespace varnolt::app
