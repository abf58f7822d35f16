#pragma once

#include <exception>
#include <memory>
#include <stdexcept>

#include "text/UserText.h"

namespace varnolt {

// An error whose words are a user text: ours (a marked text) or passed on
// (Verbatim: libcurl's, the system's). what() is the English wording; the
// catcher words Text() for its reader.
class UserTextError : public std::runtime_error {
public:
    explicit UserTextError(UserText text)
        : std::runtime_error(text.English()), text_(std::make_shared<const UserText>(std::move(text))) {}

    const UserText& Text() const { return *text_; }

private:
    // Shared, so that copying the exception cannot throw.
    std::shared_ptr<const UserText> text_;
};

// The words of any exception: a UserTextError's text, else what() as it is.
inline UserText ErrorText(const std::exception& error) {
    if (const auto* ours = dynamic_cast<const UserTextError*>(&error)) return ours->Text();
    return Verbatim(error.what());
}

} // namespace varnolt
