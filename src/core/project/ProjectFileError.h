#pragma once

#include <stdexcept>
#include <string>
#include <utility>

#include "text/UserText.h"

namespace varnolt {

// A project file that could not be read or written: what() names the file
// and the reason (for a read, the attribute or item that failed) in
// English; Text() is the same as a marked text for the windows.
class ProjectFileError : public std::runtime_error {
public:
    explicit ProjectFileError(UserText text) : std::runtime_error(text.English()), text_(std::move(text)) {}
    explicit ProjectFileError(const std::string& what) : ProjectFileError(Verbatim(what)) {}

    const UserText& Text() const { return text_; }

private:
    UserText text_;
};

} // namespace varnolt
