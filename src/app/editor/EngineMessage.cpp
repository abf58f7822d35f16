/*
 * Turns an engine UserMessage into a message box through Dialogs::Message, with the buttons and
 * default button the caller passes and the icon picked from the message's severity.
 */
#include "editor/EngineMessage.h"

#include "shell/Dialogs.h"

namespace varnolt::app {

QMessageBox::StandardButton ShowEngineMessage(QWidget* parent, const UserMessage& message,
                                              QMessageBox::StandardButtons buttons,
                                              QMessageBox::StandardButton defaultButton) {
    // Critical is the default, so any severity other than Information or Warning shows as
    // critical.
    QMessageBox::Icon icon = QMessageBox::Critical;
    if (message.severity == MessageSeverity::Information) icon = QMessageBox::Information;
    if (message.severity == MessageSeverity::Warning) icon = QMessageBox::Warning;
    return Dialogs::Message(parent, icon, QString::fromStdString(message.title), QString::fromStdString(message.text),
                            buttons, defaultButton);
}

} // namespace varnolt::app
