/*
 * Shows an engine UserMessage in a Dialogs message box, mapping its severity to a box icon.
 */
#include "app/shell/UserMessageBox.h"

#include "app/shell/Dialogs.h"
#include "app/shell/ShownText.h"

namespace varnolt::app {

QMessageBox::Icon MessageIcon(MessageSeverity severity) {
    switch (severity) {
    case MessageSeverity::Information: return QMessageBox::Information;
    case MessageSeverity::Warning: return QMessageBox::Warning;
    case MessageSeverity::Error: return QMessageBox::Critical;
    }
    // A severity value outside the enumerators falls back to the critical icon.
    return QMessageBox::Critical;
}

QMessageBox::StandardButton ShowUserMessage(QWidget* parent, const UserMessage& message,
                                            QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton) {
    return Dialogs::Message(parent, MessageIcon(message.severity), Shown(message.title), Shown(message.text), buttons,
                            defaultButton);
}

} // namespace varnolt::app
