/*
 * Draws a single status line on stderr that each Show overwrites in place, redrawn at most once
 * per 200 ms; Close ends it with a line break.
 */
#include "ProgressLine.h"

#include <unistd.h>

#include <cstdio>

namespace varnolt::cli {

ProgressLine::ProgressLine() : enabled_(::isatty(STDERR_FILENO) == 1) {}

ProgressLine::~ProgressLine() { Close(); }

void ProgressLine::Show(const std::string& text, bool force) {
    if (!enabled_) return;
    const auto now = std::chrono::steady_clock::now();
    // The first Show after construction or Close, and forced ones, always draw; otherwise calls 50
    // ms apart draw about every fourth text.
    if (!force && shown_ && now - last_ < std::chrono::milliseconds(200)) return;
    last_ = now;
    std::string line = text;
    // Labels may end with a line break; the status line must not.
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    // A carriage return, then the ANSI erase-to-end-of-line sequence, so a shorter text leaves
    // nothing of the longer one before it.
    std::fprintf(stderr, "\r\033[K%s", line.c_str());
    std::fflush(stderr);
    shown_ = true;
}

void ProgressLine::Close() {
    if (enabled_ && shown_) {
        std::fputs("\n", stderr);
        std::fflush(stderr);
    }
    shown_ = false;
}

} // namespace varnolt::cli
