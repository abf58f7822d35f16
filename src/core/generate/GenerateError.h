#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "text/UserText.h"

namespace varnolt {

// A sitemap could not be written. Text() is a plain description of the
// cause (a file that cannot be created, a refused name, a bad setting) as a
// marked text with its values, what() its English; windows put it after
// kGenerateErrorText (GenerateTexts.h). An error made from a plain string
// (the system's or a file layer's words) keeps it as it is.
class GenerateError : public std::runtime_error {
public:
    explicit GenerateError(const std::string& what)
        : std::runtime_error(what), text_(std::make_shared<const UserText>(Verbatim(what))) {}
    explicit GenerateError(const char* what) : GenerateError(std::string(what)) {}
    explicit GenerateError(UserText text)
        : std::runtime_error(text.English()), text_(std::make_shared<const UserText>(std::move(text))) {}

    const UserText& Text() const { return *text_; }

private:
    // Shared so that copying the error cannot throw.
    std::shared_ptr<const UserText> text_;
};

// The static HTML template has no repeat section: nothing was written. Its
// what() is kInvalidTemplateText.
class TemplateError : public GenerateError {
public:
    using GenerateError::GenerateError;
};

} // namespace varnolt
