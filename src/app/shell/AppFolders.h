#pragma once

#include <QString>

#include "collect/RunEnvironment.h"

namespace varnolt::app {

// Where the program keeps and finds its files. The working folders are
// "Projects", "StaticTemplates" and "Output": beside the program when that
// folder is writable, otherwise under the user's data folder.
QString ProjectsFolder();
QString StaticTemplatesFolder();
QString OutputFolder();
// Folder of the files shipped with the program (sounds, colour list,
// template, help).
QString DataFolder();
// A shipped file by name ("complete.wav", "colorlist.txt", "help/index.html").
QString DataFile(const QString& name);

// The run environment windows hand to engine runs: the real clock and the
// program's sounds, played without waiting and never blocking a run.
RunEnvironment WindowRunEnvironment();

// Plays one of the shipped sounds ("complete.wav", "swoop.wav") without
// waiting; silent when there is no sound device or file.
void PlaySound(const QString& fileName);

// Opens the user guide (optionally at a page, e.g. "editor.html") or the
// quick start in the desktop's browser.
void OpenUserGuide(const QString& page = {});
void OpenQuickStart();

} // namespace varnolt::app
