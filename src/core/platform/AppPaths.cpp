/*
 * Finds the running executable through /proc/self/exe and derives its folder from it. From that
 * folder it derives the folder of shipped data, preferring <prefix>/share/varnolt when the program
 * lies in a bin folder.
 */
#include "platform/AppPaths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace varnolt {

std::string GetProgramPath() {
    std::vector<char> buffer(4096);
    for (;;) {
        // readlink writes no terminating zero and cuts a long path silently. A result that fills
        // the whole buffer may therefore be cut, so the buffer is doubled from 4096 bytes up to 1
        // MiB before giving up.
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return {};
        if (static_cast<std::size_t>(n) < buffer.size()) {
            return std::string(buffer.data(), static_cast<std::size_t>(n));
        }
        if (buffer.size() >= (1u << 20)) return {};
        buffer.resize(buffer.size() * 2);
    }
}

std::string GetAppPath() {
    std::string folder = GetProgramPath();
    const std::size_t slash = folder.rfind('/');
    if (slash == std::string::npos) {
        // Unknown: the working folder stands in.
        std::vector<char> cwd(4096);
        folder = ::getcwd(cwd.data(), cwd.size()) ? std::string(cwd.data()) : std::string(".");
    } else {
        folder.resize(slash);
    }
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    return folder + "/";
}

std::string DataPathFor(const std::string& programFolder) {
    std::string folder = programFolder;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    const std::size_t slash = folder.rfind('/');
    // The compare covers only the text after the last slash, so "/opt/x/bin" checks
    // "/opt/x/share/varnolt", while "/opt/xbin" does not match.
    if (slash != std::string::npos && folder.compare(slash + 1, std::string::npos, "bin") == 0) {
        const std::string shared = folder.substr(0, slash) + "/share/varnolt";
        std::error_code ec;
        if (std::filesystem::is_directory(shared, ec)) return shared + "/";
    }
    return folder == "/" ? folder : folder + "/";
}

std::string GetDataPath() { return DataPathFor(GetAppPath()); }

void MakeFolder(const std::string& path) {
    if (!path.empty()) (void)::mkdir(path.c_str(), 0755);
}

} // namespace varnolt
