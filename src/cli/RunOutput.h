#pragma once

#include <string>

#include "CollectorOptions.h"
#include "ProgressLine.h"
#include "StopSignal.h"
#include "collect/CollectionRun.h"

namespace varnolt::cli {

// Ends a collection the way the windows do: runs the duplicate pass and the
// summary (showing the pass's progress), then prints the report's text on
// stdout, saves the RTF report and the project when asked. Returns the
// exit code: 0, or 1 when a file could not be written.
int CompleteCollection(CollectionRun& run, ProgressLine& progress, const CollectorOptions& options);

// Passes a Ctrl-C on to the run as its Stop button would.
void ForwardStop(CollectionRun& run);

} // namespace varnolt::cli
