#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "import/ByteStream.h"
#include "import/ImportEntry.h"
#include "import/ImportFormat.h"

namespace varnolt {

// The entries of an import source, one at a time.
class EntrySource {
public:
    virtual ~EntrySource() = default;
    // The next entry; false at the end. Throws ImportReadError when the
    // source cannot be read on.
    virtual bool Next(ImportEntry& entry) = 0;
    // Where the last entry came from: its line (0 when the format has no
    // lines) and that line's text (valid until the next call).
    virtual std::int64_t LineNumber() const = 0;
    virtual std::string_view LineText() const = 0;
    // Share of the source read so far, 0 to 1.
    virtual double FractionRead() const = 0;
};

// The entries of a line format (list, access log, archive index), one a
// line. siteHost (lower case) is the site's host for access logs that
// name a virtual host on each line. Lines longer than any of these formats
// writes are Bad.
std::unique_ptr<EntrySource> MakeLineEntrySource(std::unique_ptr<ByteStream> stream, ImportFormat format,
                                                 std::string siteHost);

} // namespace varnolt
