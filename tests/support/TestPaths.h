#pragma once

#include <filesystem>
#include <string>

namespace varnolt::test {

// Folder of checked-in fixtures (tests/data).
std::filesystem::path DataDir();
// Folder of helper scripts the tests start (tests/tools).
std::filesystem::path ToolsDir();
// Path of the built varnolt-cli, empty when it was not built.
std::filesystem::path CliPath();
// Path of the built page renderer varnolt-render, empty when it was not
// built (no Qt WebEngine).
std::filesystem::path RenderPath();

// A fresh, empty folder removed again when the object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Writes bytes to a file, creating parent folders.
void WriteFile(const std::filesystem::path& file, const std::string& bytes);
// Reads a whole file as bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& file);

} // namespace varnolt::test
