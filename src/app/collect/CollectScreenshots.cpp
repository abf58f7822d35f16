/*
 * The collection windows' screenshot step takes the writer and writes nothing.
 */
#include "shell/Screenshots.h"

namespace varnolt::app {

void TakeCollectScreenshots(ScreenshotWriter&) {}

} // namespace varnolt::app
