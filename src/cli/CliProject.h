#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/DorvaneProject.h"
#include "platform/SecretStore.h"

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
// `path` is empty. The FTP password goes to `store` (the system keyring when
// null); without a keyring it stays in the file, which only the owner can
// read, and the first such save says so on stderr. The message goes to
// *error on failure.
bool SaveProjectTo(DorvaneProject& project, const std::string& path, std::string* error, SecretStore* store = nullptr);

// Writes bytes to a file as a whole or not at all (a temporary file beside
// it, renamed over it once complete), so a full disk or a file-size limit
// leaves a previous file as it was; false with a message in *error.
bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string* error);

// A file a command reads or writes, with what it is for messages ("--report").
struct NamedFile {
    std::string what;
    std::string path; // empty: not given
};

// Checked before a run starts, so that no run is lost to a write that
// cannot happen: the folder of every output must be one that can be
// written, and no output may name an input or another output (a report
// written over the project file, say). False with the reason in *error.
bool CheckOutputs(const std::vector<NamedFile>& outputs, const std::vector<NamedFile>& inputs, std::string* error);

} // namespace varnolt::cli
