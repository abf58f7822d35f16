#include "RunDriver.h"

#include <chrono>
#include <iostream>

#include "StopSignal.h"

namespace varnolt::cli {

namespace {
// Short enough for a lively status line, long enough that the line costs
// nothing next to the work.
constexpr auto kSlice = std::chrono::milliseconds(100);
} // namespace

std::string OneLine(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += ' ';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::optional<UserMessage> DriveRun(LongRun& run, ProgressLine& line, const ProgressText& text) {
    StopSignal::Attach attach(run);
    if (auto refusal = run.Start()) return refusal;
    while (!run.Step(StepBudget::For(kSlice))) line.Show(text(run.Progress()));
    line.Show(text(run.Progress()), true);
    line.Close();
    return std::nullopt;
}

void PrintMessage(const UserMessage& message) {
    std::cerr << message.title << ' ' << OneLine(message.text) << '\n';
}

} // namespace varnolt::cli
