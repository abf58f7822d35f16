#include "project/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnolt {
namespace {

std::string SystemError(const std::string& what, int err) {
    return what + ": " + std::strerror(err);
}

mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

} // namespace

AtomicFile::~AtomicFile() { Discard(); }

void AtomicFile::Discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
}

bool AtomicFile::Open(const std::string& target, mode_t newFileMode, std::string* error) {
    Discard();
    namespace fs = std::filesystem;
    fs::path path(target);
    std::error_code ec;
    // Saving through a symbolic link replaces the file it points to, not the link.
    if (fs::is_symlink(fs::symlink_status(path, ec))) {
        const fs::path resolved = fs::weakly_canonical(path, ec);
        if (!ec) path = resolved;
    }
    target_ = path.string();

    struct stat st {};
    const bool exists = ::stat(target_.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        *error = "\"" + target_ + "\" is a folder";
        return false;
    }

    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::string temp = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
    fd_ = ::mkstemp(temp.data());
    if (fd_ < 0) {
        *error = SystemError("cannot create a file in \"" + folder.string() + "\"", errno);
        return false;
    }
    temp_ = temp;
    const mode_t mode = exists ? (st.st_mode & 07777) : (newFileMode & ~CurrentUmask());
    if (::fchmod(fd_, mode) != 0) {
        // Not fatal: the content can still be written safely.
    }
    return true;
}

bool AtomicFile::Write(const char* data, std::size_t size, std::string* error) {
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            *error = SystemError("cannot write \"" + target_ + "\"", errno);
            Discard();
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool AtomicFile::Commit(std::string* error) {
    if (fd_ < 0) {
        *error = "cannot write \"" + target_ + "\"";
        return false;
    }
    if (::fsync(fd_) != 0) {
        *error = SystemError("cannot write \"" + target_ + "\" to disk", errno);
        Discard();
        return false;
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        *error = SystemError("cannot write \"" + target_ + "\"", errno);
        Discard();
        return false;
    }
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        *error = SystemError("cannot replace \"" + target_ + "\"", errno);
        Discard();
        return false;
    }
    temp_.clear();
    // Make the rename itself durable.
    const std::string folder = std::filesystem::path(target_).has_parent_path()
                                   ? std::filesystem::path(target_).parent_path().string()
                                   : std::string(".");
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

} // namespace varnolt
