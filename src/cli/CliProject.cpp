#include "CliProject.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>

#include <unistd.h>

#include "project/ProjectFile.h"

namespace varnolt::cli {

std::unique_ptr<DorvaneProject> LoadOrCreateProject(const std::string& path, std::string* error) {
    auto project = std::make_unique<DorvaneProject>();
    if (path.empty()) return project;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return project;
    try {
        LoadFromXML(*project, path);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
    return project;
}

std::unique_ptr<DorvaneProject> LoadProjectForRun(const std::string& path, std::string* error) {
    if (!path.empty()) {
        std::filesystem::path folder = std::filesystem::path(path).parent_path();
        if (folder.empty()) folder = ".";
        std::error_code ec;
        // The save writes a new file beside the old one and renames it.
        if (!std::filesystem::is_directory(folder, ec) || ::access(folder.c_str(), W_OK | X_OK) != 0) {
            if (error)
                *error = "The project cannot be saved in " + folder.string() + ": not a folder that can be written";
            return nullptr;
        }
    }
    return LoadOrCreateProject(path, error);
}

std::unique_ptr<DorvaneProject> LoadExistingProject(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        std::cerr << "Project file not found: " << path << "\n";
        return nullptr;
    }
    std::string error;
    auto project = LoadProjectForRun(path, &error);
    if (!project) std::cerr << error << "\n";
    return project;
}

bool SaveProjectTo(DorvaneProject& project, const std::string& path, std::string* error) {
    if (path.empty()) return true;
    try {
        return SaveToXML(project, path);
    } catch (const ProjectFileError& e) {
        if (error) *error = e.what();
        return false;
    }
}

bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string* error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (out) out.close();
    if (!out) {
        if (error) *error = "Could not write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace varnolt::cli
