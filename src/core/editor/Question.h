#pragma once

#include <string>

namespace varnolt {

// A Yes/No (or Yes/No/Cancel) question a window asks before a command goes
// on: its title and text. The buttons and the icon belong to the window.
struct Question {
    std::string title;
    std::string text;
};

// The one-line question of the input window: its caption, the prompt and
// the text the answer box starts with.
struct InputQuestionText {
    std::string title;
    std::string prompt;
    std::string defaultText;
};

} // namespace varnolt
