#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

namespace varnolt {

// Replaces a file as a whole or not at all: the content goes to a temporary
// file in the same folder, which is flushed to disk and then renamed over the
// target. Until Commit succeeds the target is untouched; a writer destroyed
// without a successful Commit removes its temporary file.
class AtomicFile {
public:
    AtomicFile() = default;
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary file beside target. A replaced file keeps its
    // permission bits; a new file gets newFileMode (less the umask).
    bool Open(const std::string& target, mode_t newFileMode, std::string* error);
    bool Write(const char* data, std::size_t size, std::string* error);
    // Flushes to disk and renames over the target.
    bool Commit(std::string* error);

private:
    void Discard();

    int fd_ = -1;
    std::string target_;
    std::string temp_;
};

} // namespace varnolt
