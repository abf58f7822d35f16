/*
 * Takes no shell screenshots; the writer is left untouched.
 */
#include "shell/Screenshots.h"

namespace varnolt::app {

void TakeShellScreenshots(ScreenshotWriter&) {}

} // namespace varnolt::app
