#pragma once

#include <cstddef>
#include <string>

namespace varnolt {

// Reads a whole regular file (links followed) of at most maxBytes bytes.
// FIFOs, devices, sockets and folders are refused at once, so the call never
// waits on a writer. On failure returns false with a short reason in *error
// (when error is not null).
bool ReadFileBytes(const std::string& path, std::size_t maxBytes, std::string* bytes, std::string* error);

} // namespace varnolt
