/*
 * Reads bytes from a file or from memory and gunzips them on the fly when the data starts with the
 * gzip magic. Each source supplies only ReadRaw; the base keeps a raw buffer (raw_, read position
 * rawPos_) that FillRaw refills in 256 KiB chunks. The first Read primes the stream to choose
 * between copying raw bytes and inflating, and rawConsumed_ counts the raw bytes used either way.
 * Concatenated gzip members are inflated one after another.
 */
#include "import/ByteStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace varnolt {

namespace {

constexpr std::size_t kRawChunk = std::size_t{256} << 10;

bool GzipMagic(const std::string& raw, std::size_t at) {
    return raw.size() >= at + 2 && static_cast<unsigned char>(raw[at]) == 0x1F &&
           static_cast<unsigned char>(raw[at + 1]) == 0x8B;
}

class FileStream final : public ByteStream {
public:
    explicit FileStream(const std::string& path) {
        // O_NONBLOCK keeps open from waiting on a FIFO, which the regular-file check below then
        // rejects.
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd_ < 0) throw ImportReadError(Verbatim(std::strerror(errno)));
        struct stat st {};
        if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd_);
            // When fstat itself fails, st stays zeroed, so the reason given is "not a regular
            // file".
            throw ImportReadError(S_ISDIR(st.st_mode) ? VARNOLT_TR("Import", "it is a folder, not a file")
                                                      : VARNOLT_TR("Import", "it is not a regular file"));
        }
        SetRawTotal(static_cast<std::uint64_t>(st.st_size));
    }
    ~FileStream() override { ::close(fd_); }

protected:
    std::size_t ReadRaw(char* out, std::size_t size) override {
        while (true) {
            const ssize_t n = ::read(fd_, out, size);
            if (n >= 0) return static_cast<std::size_t>(n);
            if (errno == EINTR) continue;
            throw ImportReadError(Verbatim(std::strerror(errno)));
        }
    }

private:
    int fd_ = -1;
};

class MemoryStream final : public ByteStream {
public:
    explicit MemoryStream(std::string bytes) : bytes_(std::move(bytes)) { SetRawTotal(bytes_.size()); }

protected:
    std::size_t ReadRaw(char* out, std::size_t size) override {
        // pos_ never passes the end of bytes_, so at the end this copies nothing and returns 0.
        const std::size_t n = std::min(size, bytes_.size() - pos_);
        std::memcpy(out, bytes_.data() + pos_, n);
        pos_ += n;
        return n;
    }

private:
    std::string bytes_;
    std::size_t pos_ = 0;
};

} // namespace

struct ByteStream::Inflater {
    z_stream z{};
    bool inMember = false;
    Inflater() {
        // 16 + MAX_WBITS: gzip wrapper only.
        if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK)
            throw ImportReadError(VARNOLT_TR("Import", "the decompressor could not start"));
    }
    ~Inflater() { inflateEnd(&z); }
};

std::unique_ptr<ByteStream> ByteStream::OpenFile(const std::string& path) { return std::make_unique<FileStream>(path); }

std::unique_ptr<ByteStream> ByteStream::FromBytes(std::string bytes) {
    return std::make_unique<MemoryStream>(std::move(bytes));
}

ByteStream::~ByteStream() = default;

std::size_t ByteStream::FillRaw() {
    // Once ReadRaw has returned 0, the source is never read again.
    if (rawEnd_) return 0;
    // Consumed bytes are dropped before growing, so the buffer holds only unread bytes plus the
    // new chunk.
    if (rawPos_ > 0) {
        raw_.erase(0, rawPos_);
        rawPos_ = 0;
    }
    const std::size_t had = raw_.size();
    raw_.resize(had + kRawChunk);
    const std::size_t n = ReadRaw(raw_.data() + had, kRawChunk);
    raw_.resize(had + n);
    if (n == 0) rawEnd_ = true;
    return n;
}

void ByteStream::Prime() {
    primed_ = true;
    // Reads until two bytes are held or the source ends, so a first read that returns only one
    // byte cannot hide the magic.
    while (raw_.size() < 2 && FillRaw() > 0) {}
    if (GzipMagic(raw_, 0)) inflater_ = std::make_unique<Inflater>();
}

std::size_t ByteStream::Read(char* out, std::size_t size) {
    if (!primed_) Prime();
    if (size == 0) return 0;
    if (inflater_) return Inflate(out, size);
    // A return of 0 means the raw data is used up.
    if (rawPos_ == raw_.size() && FillRaw() == 0) return 0;
    const std::size_t n = std::min(size, raw_.size() - rawPos_);
    std::memcpy(out, raw_.data() + rawPos_, n);
    rawPos_ += n;
    rawConsumed_ += n;
    return n;
}

std::size_t ByteStream::Inflate(char* out, std::size_t size) {
    // A failure after some bytes came out is kept for the next call, so the
    // reader gets every byte before the damage.
    if (!pendingError_.Empty()) throw ImportReadError(pendingError_);
    z_stream& z = inflater_->z;
    // Turns an error into an exception at once if nothing was produced in this call; otherwise it
    // returns the bytes produced and keeps the error for the next call.
    const auto fail = [&](TextId why) -> std::size_t {
        const std::size_t produced = size - z.avail_out;
        if (produced == 0) throw ImportReadError(why);
        pendingError_ = why;
        return produced;
    };
    z.next_out = reinterpret_cast<Bytef*>(out);
    // avail_out is a 32-bit count, so one call produces at most 1 GiB even when more is asked.
    z.avail_out = static_cast<uInt>(std::min<std::size_t>(size, 1u << 30));
    while (z.avail_out > 0) {
        if (rawPos_ == raw_.size() && FillRaw() == 0) {
            if (inflater_->inMember)
                return fail(VARNOLT_TR("Import", "the compressed data ends early (the file is cut short)"));
            break;
        }
        if (!inflater_->inMember) {
            // Between members: another member starts with the magic; anything
            // else (zero padding some tools leave) ends the data.
            while (raw_.size() - rawPos_ < 2 && FillRaw() > 0) {}
            if (!GzipMagic(raw_, rawPos_)) {
                rawConsumed_ += raw_.size() - rawPos_;
                rawPos_ = raw_.size();
                rawEnd_ = true;
                break;
            }
            // The reset keeps the gzip mode set in Inflater and clears the state left by the
            // previous member.
            if (inflateReset(&z) != Z_OK) return fail(VARNOLT_TR("Import", "the decompressor could not restart"));
            inflater_->inMember = true;
        }
        z.next_in = reinterpret_cast<Bytef*>(raw_.data() + rawPos_);
        z.avail_in = static_cast<uInt>(raw_.size() - rawPos_);
        const uInt before = z.avail_in;
        const int rc = inflate(&z, Z_NO_FLUSH);
        const std::size_t used = before - z.avail_in;
        rawPos_ += used;
        rawConsumed_ += used;
        // A member ended; the loop goes on to look for another member or the end of the data.
        if (rc == Z_STREAM_END) {
            inflater_->inMember = false;
        } else if (rc == Z_DATA_ERROR || rc == Z_NEED_DICT || rc == Z_MEM_ERROR || rc == Z_STREAM_ERROR) {
            return fail(VARNOLT_TR("Import", "the compressed data is damaged"));
        }
        // Z_BUF_ERROR with input left cannot happen while output room is
        // left; with no input left the loop reads more.
    }
    return size - z.avail_out;
}

} // namespace varnolt
