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
    buffer_.reserve(kFlushAt + 64 * 1024);
}

OutputFile::~OutputFile() {
    if (handle_ == nullptr) return;
    if (gzip_)
        gzclose(static_cast<gzFile>(handle_));
    else
        std::fclose(static_cast<std::FILE*>(handle_));
}

void OutputFile::Flush() {
    if (buffer_.empty()) return;
    errno = 0;
    bool ok;
    if (gzip_) {
        const int n = gzwrite(static_cast<gzFile>(handle_), buffer_.data(),
                              static_cast<unsigned>(buffer_.size()));
        ok = n == static_cast<int>(buffer_.size());
    } else {
        ok = std::fwrite(buffer_.data(), 1, buffer_.size(), static_cast<std::FILE*>(handle_)) ==
             buffer_.size();
    }
    if (!ok) Fail("Cannot write to the file", errno);
    written_ += buffer_.size();
    buffer_.clear();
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
