#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnolt {

// A file written front to back through a large buffer, plain or
// gzip-compressed. Creating it replaces an existing file. Every failure
// (cannot create, write error, full disk) throws GenerateError naming the
// path and the cause; Close must be called to learn that the last bytes
// reached the disk (the destructor closes quietly).
class OutputFile {
public:
    OutputFile(std::string path, bool gzip);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void Write(std::string_view bytes) {
        buffer_.append(bytes);
        FlushIfFull();
    }
    // For writers that render straight into the buffer: append, then call
    // FlushIfFull.
    std::string& Buffer() { return buffer_; }
    void FlushIfFull() {
        if (buffer_.size() >= kFlushAt) Flush();
    }
    void Close();

    const std::string& Path() const { return path_; }
    // Bytes written so far before any compression.
    std::uint64_t Size() const { return written_ + buffer_.size(); }

private:
    static constexpr std::size_t kFlushAt = 1 << 20;
    void Flush();
    [[noreturn]] void Fail(const std::string& what, int err);

    std::string path_;
    bool gzip_;
    void* handle_ = nullptr; // FILE* or gzFile
    std::string buffer_;
    std::uint64_t written_ = 0;
};

} // namespace varnolt
