#pragma once

#include <QMessageBox>

#include "run/UserMessage.h"

class QWidget;

namespace varnolt::app {

// Shows an engine message as a message box: its icon from the severity,
// its title and text, an OK button.
QMessageBox::StandardButton ShowEngineMessage(QWidget* parent, const UserMessage& message,
                                              QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                              QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

} // namespace varnolt::app
