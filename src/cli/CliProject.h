#pragma once

#include <memory>
#include <string>

#include "model/DorvaneProject.h"

namespace varnolt::cli {

// Loads the project file at `path`, or starts a new project (which will be
// saved there) when no file exists. Empty `path`: a new project that is not
// saved. nullptr with a message in *error when the file cannot be read.
std::unique_ptr<DorvaneProject> LoadOrCreateProject(const std::string& path, std::string* error);

// The loader of the commands that run a job and save the project after it:
// refuses up front (nullptr, message in *error) when the project file's
// folder cannot be written, so no run is lost to a failed save; otherwise
// as LoadOrCreateProject.
std::unique_ptr<DorvaneProject> LoadProjectForRun(const std::string& path, std::string* error);

// As LoadProjectForRun for a project file that must exist; nullptr after telling
// why on stderr.
std::unique_ptr<DorvaneProject> LoadExistingProject(const std::string& path);

// Saves to `path` (atomically, through the project file writer); true when
// `path` is empty. The message goes to *error on failure.
bool SaveProjectTo(DorvaneProject& project, const std::string& path, std::string* error);

// Writes bytes to a file; false with a message in *error on failure.
bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string* error);

} // namespace varnolt::cli
