#include "shell/UserMessageBox.h"

#include "shell/Dialogs.h"

namespace varnolt::app {

QMessageBox::Icon MessageIcon(MessageSeverity severity) {
    switch (severity) {
    case MessageSeverity::Information: return QMessageBox::Information;
    case MessageSeverity::Warning: return QMessageBox::Warning;
    case MessageSeverity::Error: return QMessageBox::Critical;
    }
    return QMessageBox::Critical;
}

void ShowUserMessage(QWidget* parent, const UserMessage& message) {
    Dialogs::Message(parent, MessageIcon(message.severity), QString::fromStdString(message.title),
                     QString::fromStdString(message.text));
}

} // namespace varnolt::app
