#pragma once

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace varnolt::test {

// A small tmpfs mounted on a folder for the life of the object, to see how
// writers behave on a full or a read-only file system. Mounting needs root
// (or the mount capability); Mounted() is false where it is not allowed and
// whyNot() says why, so a test can skip. The folder is left empty again.
class ScopedTmpfs {
public:
    ScopedTmpfs(const std::filesystem::path& folder, std::size_t bytes, bool readOnly = false) : folder_(folder) {
        std::filesystem::create_directories(folder_);
        const std::string options = "size=" + std::to_string(bytes);
        if (::mount("tmpfs", folder_.c_str(), "tmpfs", readOnly ? MS_RDONLY : 0, options.c_str()) == 0) {
            mounted_ = true;
        } else {
            whyNot_ = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
        }
    }
    ~ScopedTmpfs() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    ScopedTmpfs(const ScopedTmpfs&) = delete;
    ScopedTmpfs& operator=(const ScopedTmpfs&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& whyNot() const { return whyNot_; }
    // Mounts it again read-only, keeping its files.
    bool MakeReadOnly() {
        return mounted_ && ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    std::filesystem::path folder_;
    bool mounted_ = false;
    std::string whyNot_;
};

} // namespace varnolt::test
