#pragma once

namespace varnolt::app {

class ScreenshotWriter;

// The editor's small windows: frmInput, frmSelectDate, frmFind,
// frmGoogleIndex and frmURLDetails (a sample item, the browser empty).
void TakeEditorDialogScreenshots(ScreenshotWriter& writer);

} // namespace varnolt::app
