#include "platform/AppPaths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace varnolt {

std::string GetProgramPath() {
    std::vector<char> buffer(4096);
    for (;;) {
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

void MakeFolder(const std::string& path) {
    if (!path.empty()) (void)::mkdir(path.c_str(), 0755);
}

} // namespace varnolt
