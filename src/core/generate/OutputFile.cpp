/*
 * Buffers bytes in memory and hands them, plain or through zlib, to an AtomicFile taken from the
 * set. Write, or Reserve followed by Commit, fills the buffer, and Flush empties it whenever a
 * request would not fit. Close flushes, finishes the gzip stream and asks the set to finish the
 * file. Errors reported by zlib carry errno through Fail, which always throws.
 */
#include "generate/OutputFile.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include <zlib.h>

#include "generate/GenerateError.h"
#include "project/AtomicFile.h"

namespace varnolt {

OutputFile::OutputFile(AtomicFileSet& set, std::string path, bool gzip) : set_(set), path_(std::move(path)) {
    std::string error;
    file_ = set_.Add(path_, 0666, &error);
    if (file_ == nullptr) throw GenerateError(error);
    if (gzip) {
        errno = 0;
        // zlib gets its own duplicate descriptor, so gzclose closes only that copy and the
        // AtomicFile's descriptor stays open for the set's Finish.
        const int fd = ::dup(file_->Descriptor());
        gzFile gz = fd >= 0 ? gzdopen(fd, "wb6") : nullptr;
        if (gz == nullptr) {
            const int err = errno;
            if (fd >= 0) ::close(fd);
            Fail("Cannot create the file", err);
        }
        gzbuffer(gz, 256 * 1024);
        gz_ = gz;
    }
    buffer_ = std::make_unique_for_overwrite<char[]>(capacity_);
}

OutputFile::~OutputFile() {
    if (gz_ != nullptr) gzclose(static_cast<gzFile>(gz_));
}

void OutputFile::Flush() {
    if (used_ == 0) return;
    if (gz_ != nullptr) {
        errno = 0;
        const int n = gzwrite(static_cast<gzFile>(gz_), buffer_.get(), static_cast<unsigned>(used_));
        if (n != static_cast<int>(used_)) Fail("Cannot write to the file", errno);
    } else {
        std::string error;
        if (!file_->Write(buffer_.get(), used_, &error)) throw GenerateError(error);
    }
    written_ += used_;
    used_ = 0;
}

void OutputFile::MakeRoom(std::size_t n) {
    // The buffered bytes are written out first, so a larger buffer can replace the old one without
    // copying; afterwards used_ is 0 and Reserve returns the buffer's start.
    Flush();
    if (n > capacity_) {
        capacity_ = n;
        buffer_ = std::make_unique_for_overwrite<char[]>(capacity_);
    }
}

void OutputFile::Close() {
    Flush();
    if (gz_ != nullptr) {
        errno = 0;
        void* gz = gz_;
        // Cleared before gzclose, so the destructor does not close the stream a second time when
        // Fail throws.
        gz_ = nullptr;
        if (gzclose(static_cast<gzFile>(gz)) != Z_OK) Fail("Cannot finish writing the file", errno);
    }
    std::string error;
    if (!set_.Finish(*file_, &error)) throw GenerateError(error);
}

void OutputFile::Fail(const std::string& what, int err) {
    std::string message = what + " \"" + path_ + "\"";
    if (err != 0) message += ": " + std::string(std::strerror(err));
    throw GenerateError(message);
}

} // namespace varnolt
