#pragma once

#include <QMessageBox>

#include "run/UserMessage.h"

class QWidget;

namespace varnolt::app {

// The message box icon of an engine message's severity.
QMessageBox::Icon MessageIcon(MessageSeverity severity);

// Shows an engine message through Dialogs: its icon from the severity, its
// title and text, the given buttons (OK unless told).
QMessageBox::StandardButton ShowUserMessage(QWidget* parent, const UserMessage& message,
                                            QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                            QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

} // namespace varnolt::app
