/*
 * Supplies the generate windows' screenshot hook, which takes no screenshots.
 */
#include "shell/Screenshots.h"

namespace varnolt::app {

void TakeGenerateScreenshots(ScreenshotWriter&) {}

} // namespace varnolt::app
