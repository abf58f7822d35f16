#pragma once

#include <cstdint>
#include <vector>

#include "model/DorvaneProject.h"

namespace varnolt::cli {

// Re-reads titles, meta tags and sizes (and with updateLastMod the dates)
// of the items at `positions` from the live site, one page a step, with a
// progress line on stderr; Ctrl-C stops between pages. Prints the closing
// message and the count on stdout. Returns kExitOk, or kExitFailed when the
// run refused to start (its message goes to stderr).
int SynchronizeWithLiveSite(DorvaneProject& project, std::vector<std::int32_t> positions, bool updateLastMod);

// The "Verify and Synchronize with Live Web Site" step at the end of a
// local or FTP collection, when `wanted` (the project's LocalVerifyOnline
// or FTPVerifyOnline, which --verify / --no-verify set). Every item is
// synchronised, keeping the dates the collection gave. Skipped after a
// Ctrl-C or with an empty site map. True when the items were synchronised
// (the caller saves the project then).
bool VerifyAfterCollection(DorvaneProject& project, bool wanted);

} // namespace varnolt::cli
