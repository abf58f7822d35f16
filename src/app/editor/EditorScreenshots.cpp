/*
 * Gives the editor a screenshot step whose body does nothing.
 */
#include "shell/Screenshots.h"

namespace varnolt::app {

void TakeEditorScreenshots(ScreenshotWriter&) {}

} // namespace varnolt::app
