#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ProgressLine.h"
#include "run/LongRun.h"

namespace varnolt::cli {

// The status line's text for a progress snapshot.
using ProgressText = std::function<std::string(const ProgressSnapshot&)>;

// The one driver loop of the command line: starts the run (its refusal is
// returned and nothing ran), then steps it to the end in short time slices,
// showing its progress and passing stop signals on (see StopSignal).
std::optional<UserMessage> DriveRun(LongRun& run, ProgressLine& line, const ProgressText& text);

} // namespace varnolt::cli
