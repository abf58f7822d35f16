/*
 * Reads a whole regular file into a string under a byte limit. The file is opened without
 * blocking, checked by fstat to be a regular file no larger than the limit, then read in 64 KiB
 * chunks until end of file. Each failure path closes the descriptor, and the shared fail helper
 * reports the errno text or a fixed reason.
 */
#include "text/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace varnolt {

bool ReadFileBytes(const std::string& path, std::size_t maxBytes, std::string* bytes, std::string* error) {
    auto fail = [error](std::string reason) {
        if (error) *error = std::move(reason);
        return false;
    };
    bytes->clear();
    // O_NONBLOCK lets the open of a FIFO return at once; fstat then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return fail(std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // errno is saved before close, which may change it.
        const int e = errno;
        ::close(fd);
        return fail(std::strerror(e));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail("not a regular file");
    }
    // Checked before any read, so an oversized file costs no reading; a regular file's st_size is
    // not negative, so the cast keeps its value.
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        return fail("file too large");
    }
    bytes->reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            // A read cut short by a signal is simply retried.
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            bytes->clear();
            return fail(std::strerror(e));
        }
        if (n == 0) break;
        bytes->append(buffer, static_cast<std::size_t>(n));
        if (bytes->size() > maxBytes) { // grew while being read
            ::close(fd);
            bytes->clear();
            return fail("file too large");
        }
    }
    ::close(fd);
    return true;
}

} // namespace varnolt
