#pragma once

#include <stdexcept>
#include <string>

namespace varnolt {

// A project file that could not be read or written: what() names the file
// and the reason (for a read, the attribute or item that failed).
class ProjectFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace varnolt
