#pragma once

#include <QMessageBox>

#include "run/UserMessage.h"

class QWidget;

namespace varnolt::app {

// The message box icon of an engine message's severity.
QMessageBox::Icon MessageIcon(MessageSeverity severity);

// Shows an engine message through Dialogs with an OK button.
void ShowUserMessage(QWidget* parent, const UserMessage& message);

} // namespace varnolt::app
