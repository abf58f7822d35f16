#pragma once

#include <string>

namespace varnolt {

// How a message box presents a message.
enum class MessageSeverity { Information, Warning, Error };

// A refusal or failure the user is told about: a window shows it as a
// message box (icon from the severity, the title, the text); the command
// line prints the text on standard error. Every engine routine that refuses
// to start or fails in a way the user must see answers with this one type.
struct UserMessage {
    MessageSeverity severity = MessageSeverity::Error;
    std::string title;
    std::string text;

    static UserMessage Information(std::string title, std::string text) {
        return {MessageSeverity::Information, std::move(title), std::move(text)};
    }
    static UserMessage Warning(std::string title, std::string text) {
        return {MessageSeverity::Warning, std::move(title), std::move(text)};
    }
    static UserMessage Error(std::string title, std::string text) {
        return {MessageSeverity::Error, std::move(title), std::move(text)};
    }
};

} // namespace varnolt
