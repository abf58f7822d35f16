/*
 * Gives tests the fixture and built-program paths from macros, fresh temporary folders that remove
 * themselves, and helpers that read or write a whole file.
 */
#include "TestPaths.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace varnolt::test {

std::filesystem::path DataDir() { return VARNOLT_TEST_DATA; }
std::filesystem::path ToolsDir() { return VARNOLT_TEST_TOOLS; }
std::filesystem::path CliPath() { return VARNOLT_CLI_PATH; }
std::filesystem::path RenderPath() { return VARNOLT_RENDER_PATH; }

TempDir::TempDir() {
    std::string templ = (std::filesystem::temp_directory_path() / "varnolt-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place and creates the folder, so templ then holds its real
    // name.
    if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
    path_ = templ;
}

TempDir::~TempDir() {
    // Every step uses an error_code, so the destructor does not throw even when removal fails.
    std::error_code ec;
    // Restore permissions a test may have taken away, so removal succeeds.
    for (auto it = std::filesystem::recursive_directory_iterator(
             path_, std::filesystem::directory_options::skip_permission_denied, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // Adds read, write and search for the owner without taking any other bits away.
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ec);
    }
    std::filesystem::remove_all(path_, ec);
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    // When the file cannot be opened, nothing is copied and the result is empty.
    ss << in.rdbuf();
    return ss.str();
}

} // namespace varnolt::test
