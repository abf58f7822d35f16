#pragma once

#include <utility>

#include "text/UserText.h"

namespace varnolt {

// How a message box presents a message.
enum class MessageSeverity { Information, Warning, Error };

// A refusal or failure the user is told about: a window shows it as a
// message box (icon from the severity, the title, the text) in the user's
// language; the command line prints the English text on standard error.
// Every engine routine that refuses to start or fails in a way the user
// must see answers with this one type.
// The title of the refusals for want of input a window holds (a selection,
// a search text), shared by the editor's routines.
inline constexpr TextId kDataRequiredTitle = VARNOLT_TR("Messages", "Data Required!");

struct UserMessage {
    MessageSeverity severity = MessageSeverity::Error;
    UserText title;
    UserText text;

    static UserMessage Information(UserText title, UserText text) {
        return {MessageSeverity::Information, std::move(title), std::move(text)};
    }
    static UserMessage Warning(UserText title, UserText text) {
        return {MessageSeverity::Warning, std::move(title), std::move(text)};
    }
    static UserMessage Error(UserText title, UserText text) {
        return {MessageSeverity::Error, std::move(title), std::move(text)};
    }
};

} // namespace varnolt
