#pragma once

#include <string>

namespace varnolt {

// Full path of the running program's executable; empty if unknown.
std::string GetProgramPath();

// The folder that holds the program, ending in exactly one "/".
std::string GetAppPath();

// Creates the folder; every failure (exists, parent missing, no right) is
// ignored.
void MakeFolder(const std::string& path);

} // namespace varnolt
