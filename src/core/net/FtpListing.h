#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/DateTime.h"

namespace varnolt {

// One entry of a server folder listing.
struct FtpListEntry {
    std::string name; // without any path
    std::string type; // "d" folder, "-" plain file, "l" link, other letters for other kinds
    std::int64_t size = 0;
    std::string date;   // "yyyy-mm-dd hh:mm:ss" (DateTime::FromText reads it); empty when unknown
    std::string unique; // the server's identity of the entry (MLSD "unique"), when given

    // "yyyy-mm-dd", or empty when the date is unknown.
    std::string DateText() const { return date.size() >= 10 ? date.substr(0, 10) : std::string(); }
};

using FtpListingEntries = std::vector<FtpListEntry>;
// A listing as handed out: shared and immutable, so a caller holding one
// keeps it whole while later listings are read.
using FtpListingPtr = std::shared_ptr<const FtpListingEntries>;

// One MLSD line ("type=file;size=12;modify=20200105123400; name"). The
// current and parent folder entries (cdir/pdir) and lines that cannot be
// read give false.
bool ParseMlsdLine(std::string_view line, FtpListEntry* entry);

// One LIST line in any of the forms servers send: Unix "ls -l" (with a year
// or a time, numeric or missing group, devices, links "name -> target"),
// Windows/IIS ("01-05-20  12:34PM  <DIR>  name") and EPLF ("+i1,m2,/,\tname").
// Dates without a year take the year that puts them not after `now` + 1 day.
// "total N" and unreadable lines give false.
bool ParseListLine(std::string_view line, DateTime now, FtpListEntry* entry);

// Every readable entry of a listing text, in the order of its lines.
FtpListingEntries ParseListing(std::string_view text, bool mlsd, DateTime now);

} // namespace varnolt
