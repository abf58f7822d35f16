#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace varnolt {

class AtomicFile;
class AtomicFileSet;

// One file of a sitemap, written front to back through a large buffer,
// plain or gzip-compressed, under a temporary name in its target's folder:
// it replaces the target only when the whole set it belongs to is committed
// (AtomicFileSet). Every failure (cannot create, write error, full disk)
// throws GenerateError naming the path and the cause; Close must be called
// to end the file's content (the destructor leaves it unfinished, and the
// set then removes it).
class OutputFile {
public:
    OutputFile(AtomicFileSet& set, std::string path, bool gzip);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void Write(std::string_view bytes) {
        char* at = Reserve(bytes.size());
        std::memcpy(at, bytes.data(), bytes.size());
        Commit(at + bytes.size());
    }
    // For writers that render straight into the buffer: room for n bytes at
    // the returned position; Commit then takes the bytes up to `end`.
    char* Reserve(std::size_t n) {
        if (used_ + n > capacity_) MakeRoom(n);
        return buffer_.get() + used_;
    }
    void Commit(const char* end) { used_ = static_cast<std::size_t>(end - buffer_.get()); }
    void Close();

    const std::string& Path() const { return path_; }
    // Bytes written so far before any compression.
    std::uint64_t Size() const { return written_ + used_; }

private:
    void Flush();
    void MakeRoom(std::size_t n);
    [[noreturn]] void Fail(const std::string& what, int err);

    AtomicFileSet& set_;
    std::string path_;
    AtomicFile* file_ = nullptr;
    void* gz_ = nullptr; // gzFile on a dup of the file's descriptor
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 1 << 20;
    std::size_t used_ = 0;
    std::uint64_t written_ = 0;
};

} // namespace varnolt
