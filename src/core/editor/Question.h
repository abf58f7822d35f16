#pragma once

#include <string>

#include "text/UserText.h"

namespace varnolt {

// A Yes/No (or Yes/No/Cancel) question a window asks before a command goes
// on: its title and text. The buttons and the icon belong to the window.
struct Question {
    UserText title;
    UserText text;
};

// The one-line question of the input window: its caption, the prompt and
// the text the answer box starts with.
struct InputQuestionText {
    UserText title;
    UserText prompt;
    std::string defaultText;
};

} // namespace varnolt
