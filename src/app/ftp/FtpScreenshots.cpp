/*
 * Supplies the FTP screenshot hook, which draws and writes nothing.
 */
#include "shell/Screenshots.h"

namespace varnolt::app {

void TakeFtpScreenshots(ScreenshotWriter&) {}

} // namespace varnolt::app
