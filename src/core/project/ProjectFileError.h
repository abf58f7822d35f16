#pragma once

#include <string>

#include "text/UserTextError.h"

namespace varnolt {

// A project file that could not be read or written: what() names the file
// and the reason (for a read, the attribute or item that failed) in
// English; Text() is the same as a marked text for the windows.
class ProjectFileError : public UserTextError {
public:
    using UserTextError::UserTextError;
    explicit ProjectFileError(const std::string& what) : UserTextError(Verbatim(what)) {}
};

} // namespace varnolt
