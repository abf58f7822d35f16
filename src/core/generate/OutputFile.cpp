#include "generate/OutputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <zlib.h>

#include "generate/GenerateError.h"

namespace varnolt {

OutputFile::OutputFile(std::string path, bool gzip) : path_(std::move(path)), gzip_(gzip) {
    errno = 0;
    if (gzip_) {
        gzFile gz = gzopen(path_.c_str(), "wb6");
        if (gz != nullptr) gzbuffer(gz, 256 * 1024);
        handle_ = gz;
    } else {
        handle_ = std::fopen(path_.c_str(), "wb");
    }
    if (handle_ == nullptr) Fail("Cannot create the file", errno);
    buffer_ = std::make_unique_for_overwrite<char[]>(capacity_);
}

OutputFile::~OutputFile() {
    if (handle_ == nullptr) return;
    if (gzip_)
        gzclose(static_cast<gzFile>(handle_));
    else
        std::fclose(static_cast<std::FILE*>(handle_));
}

void OutputFile::Flush() {
    if (used_ == 0) return;
    errno = 0;
    bool ok;
    if (gzip_) {
        const int n =
            gzwrite(static_cast<gzFile>(handle_), buffer_.get(), static_cast<unsigned>(used_));
        ok = n == static_cast<int>(used_);
    } else {
        ok = std::fwrite(buffer_.get(), 1, used_, static_cast<std::FILE*>(handle_)) == used_;
    }
    if (!ok) Fail("Cannot write to the file", errno);
    written_ += used_;
    used_ = 0;
}

void OutputFile::MakeRoom(std::size_t n) {
    Flush();
    if (n > capacity_) {
        capacity_ = n;
        buffer_ = std::make_unique_for_overwrite<char[]>(capacity_);
    }
}

void OutputFile::Close() {
    if (handle_ == nullptr) return;
    Flush();
    errno = 0;
    void* handle = handle_;
    handle_ = nullptr;
    const bool ok = gzip_ ? gzclose(static_cast<gzFile>(handle)) == Z_OK
                          : std::fclose(static_cast<std::FILE*>(handle)) == 0;
    if (!ok) Fail("Cannot finish writing the file", errno);
}

void OutputFile::Fail(const std::string& what, int err) {
    std::string message = what + " \"" + path_ + "\"";
    if (err != 0) message += ": " + std::string(std::strerror(err));
    throw GenerateError(message);
}

} // namespace varnolt
