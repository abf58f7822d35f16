#include "RunDriver.h"

#include <chrono>

#include "StopSignal.h"

namespace varnolt::cli {

namespace {
// Short enough for a lively status line, long enough that the line costs
// nothing next to the work.
constexpr auto kSlice = std::chrono::milliseconds(100);
} // namespace

std::optional<UserMessage> DriveRun(LongRun& run, ProgressLine& line, const ProgressText& text) {
    StopSignal::Attach attach(run);
    if (auto refusal = run.Start()) return refusal;
    while (!run.Step(StepBudget::For(kSlice))) line.Show(text(run.Progress()));
    line.Show(text(run.Progress()), true);
    line.Close();
    return std::nullopt;
}

} // namespace varnolt::cli
