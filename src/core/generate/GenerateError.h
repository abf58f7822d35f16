#pragma once

#include <stdexcept>
#include <string>

namespace varnolt {

// A sitemap could not be written. what() is a plain description of the cause
// (a file that cannot be created, a refused name, a bad setting); windows put
// it after kGenerateErrorText (GenerateTexts.h).
class GenerateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The static HTML template has no repeat section: nothing was written. Its
// what() is kInvalidTemplateText.
class TemplateError : public GenerateError {
public:
    using GenerateError::GenerateError;
};

} // namespace varnolt
