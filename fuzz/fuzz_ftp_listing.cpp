// The FTP folder listing parser: the first byte chooses MLSD ("M") or LIST
// lines, the rest is the listing. Every entry has a name and a kind, and its
// date, when known, is one DateTime reads back.

#include "FuzzInput.h"
#include "net/FtpListing.h"

using namespace varnolt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool mlsd = data[0] == 'M';
    const std::string_view text = fuzz::AsText(data + 1, size - 1);
    // A fixed "now", early in a year, so dates without a year go both ways.
    static const DateTime now = DateTime::FromCivil(2024, 2, 29, 12, 0, 0);

    for (const FtpListEntry& entry : ParseListing(text, mlsd, now)) {
        if (entry.name.empty()) fuzz::Fail("an entry without a name");
        if (entry.type.empty()) fuzz::Fail("an entry without a kind");
        if (!entry.date.empty() && !DateTime::FromText(entry.date)) fuzz::Fail("an entry's date does not read back");
    }
    return 0;
}
