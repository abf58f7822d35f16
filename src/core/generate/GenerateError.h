#pragma once

#include <string>

#include "text/UserTextError.h"

namespace varnolt {

// A sitemap could not be written. Text() is a plain description of the
// cause (a file that cannot be created, a refused name, a bad setting) as a
// marked text with its values, what() its English; windows put it after
// kGenerateErrorText (GenerateTexts.h). An error made from a plain string
// (the system's or a file layer's words) keeps it as it is.
class GenerateError : public UserTextError {
public:
    using UserTextError::UserTextError;
    explicit GenerateError(const std::string& what) : UserTextError(Verbatim(what)) {}
    explicit GenerateError(const char* what) : GenerateError(std::string(what)) {}
};

// The static HTML template has no repeat section: nothing was written. Its
// what() is kInvalidTemplateText.
class TemplateError : public GenerateError {
public:
    using GenerateError::GenerateError;
};

} // namespace varnolt
