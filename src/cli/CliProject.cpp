/*
 * Loads, checks and saves project and output files for the command-line commands. The loaders
 * create a new project when there is no file, and LoadProjectForRun first checks that the
 * project's folder can take the temporary file a save writes. CheckOutputs applies the same folder
 * test to every output and rejects name clashes before a run starts. SaveProjectTo and
 * WriteWholeFile write through the atomic file helpers.
 */
#include "CliProject.h"

#include <exception>
#include <filesystem>
#include <iostream>

#include <unistd.h>

#include "ftp/FtpCredentials.h"
#include "project/AtomicFile.h"
#include "project/ProjectFile.h"

namespace varnolt::cli {

std::unique_ptr<DorvaneProject> LoadOrCreateProject(const std::string& path, std::string* error) {
    auto project = std::make_unique<DorvaneProject>();
    // An empty path gives a project that is never read.
    if (path.empty()) return project;
    std::error_code ec;
    // A missing file, or a failure to check for it, gives a new project to be saved at that path.
    if (!std::filesystem::exists(path, ec)) return project;
    try {
        LoadFromXML(*project, path);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
    return project;
}

namespace {

// Every file is written as a new file beside the old one and renamed over
// it, so its folder must take new files.
bool FolderTakesNewFiles(const std::string& path, std::filesystem::path* folder) {
    *folder = std::filesystem::path(path).parent_path();
    // A bare name such as "site.vlt" has an empty parent, so the current folder is checked.
    if (folder->empty()) *folder = ".";
    std::error_code ec;
    // Creating the temporary file and renaming it over the old one needs both write and search
    // permission on the folder.
    return std::filesystem::is_directory(*folder, ec) && ::access(folder->c_str(), W_OK | X_OK) == 0;
}

} // namespace

std::unique_ptr<DorvaneProject> LoadProjectForRun(const std::string& path, std::string* error) {
    std::filesystem::path folder;
    // An empty path skips the folder test.
    if (!path.empty() && !FolderTakesNewFiles(path, &folder)) {
        if (error) *error = "The project cannot be saved in " + folder.string() + ": not a folder that can be written";
        return nullptr;
    }
    return LoadOrCreateProject(path, error);
}

bool CheckOutputs(const std::vector<NamedFile>& outputs, const std::vector<NamedFile>& inputs, std::string* error) {
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const NamedFile& out = outputs[i];
        if (out.path.empty()) continue;
        std::filesystem::path folder;
        if (!FolderTakesNewFiles(out.path, &folder)) {
            *error = "The " + out.what + " file cannot be written in " + folder.string() +
                     ": not a folder that can be written";
            return false;
        }
        // error must not be null here. Each pair of outputs is compared once, because j starts
        // after i. For example, --report and --list-urls both naming "out.txt" fail as a --report
        // clash with --list-urls.
        auto clash = [&](const NamedFile& other) {
            if (!NamesSameFile(out.path, other.path)) return false;
            *error = "The " + out.what + " file \"" + out.path + "\" is also the " + other.what +
                     " file: choose another name.";
            return true;
        };
        for (const NamedFile& in : inputs)
            if (clash(in)) return false;
        for (std::size_t j = i + 1; j < outputs.size(); ++j)
            if (clash(outputs[j])) return false;
    }
    return true;
}

std::unique_ptr<DorvaneProject> LoadExistingProject(const std::string& path) {
    std::error_code ec;
    // Without this check, a missing file would quietly become a new project.
    if (!std::filesystem::is_regular_file(path, ec)) {
        std::cerr << "Project file not found: " << path << "\n";
        return nullptr;
    }
    std::string error;
    auto project = LoadProjectForRun(path, &error);
    if (!project) std::cerr << error << "\n";
    return project;
}

bool SaveProjectTo(DorvaneProject& project, const std::string& path, std::string* error, SecretStore* store) {
    if (path.empty()) return true;
    std::unique_ptr<SecretStore> system;
    // The system keyring is only opened when no store was passed and there is a password to keep.
    if (!store && !project.FTPPassword().empty()) {
        system = MakeSystemSecretStore();
        store = system.get();
    }
    SavedPassword where = SavedPassword::None;
    UserText failure;
    const bool saved = SaveProjectWithSecrets(project, store, path, &failure, &where);
    if (!saved && error) *error = failure.English();
    // told is static, so the warning is printed at most once per process.
    static bool told = false;
    if (saved && where == SavedPassword::ProjectFile && !told) {
        told = true;
        std::cerr << UserText(kPasswordInFileText) << "\n";
    }
    return saved;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string* error) {
    AtomicFile file;
    std::string reason;
    // The steps stop at the first failure, and reason then holds that step's message.
    if (file.Open(path, 0666, &reason) && file.Write(bytes.data(), bytes.size(), &reason) && file.Commit(&reason))
        return true;
    if (error) *error = reason;
    return false;
}

} // namespace varnolt::cli
