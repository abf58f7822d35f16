#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace varnolt::app {

// The window start-up ended with.
enum class StartWindow { Menu, Editor };

// Runs the program's start: prepares the working folders, registers the
// project file type with the desktop, then opens the project named by the
// command line in the editor, or shows the main menu. `args` are the
// arguments after the program name; joined by single spaces they are one
// project path (a desktop hands a path with spaces over in one piece, a
// shell in several). A path that names no file, or a project that cannot
// be loaded, is reported in a message box and the menu shows.
StartWindow StartUp(const QStringList& args);

// Registers ".vlt" as "Sitemap Varnolt Project File" (text/xml) with the
// program's icon in the user's desktop database. An installed program
// leaves that to its package. False when nothing could be registered.
bool RegisterProjectFileType();

// Replaces the current project with the one in `path`. When it cannot be
// read the user is told why (title "Project Load Error") and the current
// project is a fresh one; the answer is then false.
bool LoadCurrentProject(const QString& path, QWidget* parent);
// Tells the user a project could not be read, and why.
void ShowProjectLoadError(QWidget* parent, const QString& reason);

// Ends the program once its first window has been painted (for timing the
// start).
void QuitWhenFirstWindowShown();

} // namespace varnolt::app
