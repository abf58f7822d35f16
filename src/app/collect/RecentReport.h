#pragma once

#include <string>

#include "collect/Report.h"

namespace varnolt::app {

// The report of the last collection this program ran, with its lines as
// they were written (marked texts and their values), beside the English
// RTF the run stored in the project (LastReport). A stored report reads as
// it was stored; the one this program just made reads in the user's
// language.
void KeepRecentReport(const Report& report, const std::string& storedRtf);

// The report to show for a project's LastReport: the kept one when
// `storedRtf` is what it stored, otherwise the stored RTF read back.
Report ReportForStored(const std::string& storedRtf);

} // namespace varnolt::app
