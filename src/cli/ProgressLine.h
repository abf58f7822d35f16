#pragma once

#include <chrono>
#include <string>

namespace varnolt::cli {

// One self-overwriting status line on stderr, written only when stderr is
// a terminal and at most a few times a second.
class ProgressLine {
public:
    ProgressLine();
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void Show(const std::string& text, bool force = false);
    // Ends the line so later output starts on a fresh one.
    void Close();

private:
    bool enabled_;
    bool shown_ = false;
    std::chrono::steady_clock::time_point last_{};
};

} // namespace varnolt::cli
