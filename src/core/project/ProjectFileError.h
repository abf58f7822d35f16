#pragma once

#include <stdexcept>
#include <string>

namespace varnolt {

// A project file that could not be read: what() names the file and the
// attribute or item that failed.
class ProjectFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace varnolt
