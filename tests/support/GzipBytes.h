/*
 * Compresses a string into one gzip member with zlib, in a single deflate call.
 */
#pragma once

#include <zlib.h>

#include <stdexcept>
#include <string>

namespace varnolt::test {

// The bytes as one gzip member (what gzip(1) writes).
inline std::string GzipBytes(const std::string& bytes) {
    z_stream z{};
    // 16 + MAX_WBITS asks zlib for a gzip header and trailer instead of the zlib wrapper.
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    // deflateBound plus slack lets one Z_FINISH call complete, and out is then shrunk to
    // total_out.
    std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    if (rc != Z_STREAM_END) throw std::runtime_error("deflate");
    return out;
}

} // namespace varnolt::test
