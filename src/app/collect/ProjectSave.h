#pragma once

#include <functional>

class QWidget;

namespace varnolt::app {

// Saves the current project: to its file when it has one, otherwise to a
// file the user picks in the Projects folder (which becomes the project's
// file). The FTP password goes to the desktop keyring when there is one.
// A failed write is shown; false when cancelled or failed (Dirty stays).
bool SaveCurrentProject(QWidget* owner);

// The save prompt of a window that closes the project's last view: true
// when the window may close (nothing to save, saved, or not saved on
// purpose); false when the user cancelled or the save did not happen.
// `saveSettings` copies the window's settings into the project first.
bool QuerySave(QWidget* owner, const std::function<void()>& saveSettings);

} // namespace varnolt::app
