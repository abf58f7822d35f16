#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "text/UserTextError.h"

namespace varnolt {

// A failure while reading an import source: the file cannot be opened or
// read, or its compressed data is damaged.
class ImportReadError : public UserTextError {
public:
    using UserTextError::UserTextError;
};

// Bytes of an import source, read front to back: a file on disk or bytes
// already in memory (a fetched URL, a test), gzip-compressed or not. A
// source that starts with the gzip magic is inflated on the fly, member
// after member (archive indexes are often many gzip members end to end).
class ByteStream {
public:
    // Opens a regular file; throws ImportReadError when it is missing, not a
    // regular file (a folder, a FIFO that would wait on a writer) or not
    // readable.
    static std::unique_ptr<ByteStream> OpenFile(const std::string& path);
    static std::unique_ptr<ByteStream> FromBytes(std::string bytes);

    virtual ~ByteStream();

    // Up to `size` decoded bytes into `out`; 0 at the end. Throws
    // ImportReadError on a read failure or damaged compressed data.
    std::size_t Read(char* out, std::size_t size);

    bool Compressed() const { return inflater_ != nullptr; }
    // Raw (compressed) bytes consumed so far and in all; the ratio is how far
    // the reading has gone. Total is 0 when unknown.
    std::uint64_t RawConsumed() const { return rawConsumed_; }
    std::uint64_t RawTotal() const { return rawTotal_; }

protected:
    ByteStream() = default;
    // The underlying bytes, undecoded.
    virtual std::size_t ReadRaw(char* out, std::size_t size) = 0;
    void SetRawTotal(std::uint64_t total) { rawTotal_ = total; }

private:
    struct Inflater;

    void Prime();
    std::size_t FillRaw();
    std::size_t Inflate(char* out, std::size_t size);

    bool primed_ = false;
    std::unique_ptr<Inflater> inflater_;
    std::string raw_; // raw bytes read ahead
    std::size_t rawPos_ = 0;
    bool rawEnd_ = false;
    std::uint64_t rawConsumed_ = 0;
    std::uint64_t rawTotal_ = 0;
    UserText pendingError_;
};

} // namespace varnolt
