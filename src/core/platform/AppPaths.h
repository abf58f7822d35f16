#pragma once

#include <string>

namespace varnolt {

// Full path of the running program's executable; empty if unknown.
std::string GetProgramPath();

// The folder that holds the program, ending in exactly one "/".
std::string GetAppPath();

// The folder of the files shipped with the program (colour list, sample
// template, sounds, help), ending in one "/". A program installed as
// <prefix>/bin/<name> finds them in <prefix>/share/varnolt/ when that
// folder exists; a program run from its build or unpacked folder finds
// them beside itself.
std::string GetDataPath();
// The same rule for a given program folder.
std::string DataPathFor(const std::string& programFolder);

// Creates the folder; every failure (exists, parent missing, no right) is
// ignored.
void MakeFolder(const std::string& path);

} // namespace varnolt
