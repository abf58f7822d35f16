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
// template, help): beside the program, or share/varnolt of an installed
// one; VARNOLT_DATA_DIR names another.
QString DataFolder();
// A shipped file by name ("complete.wav", "colorlist.txt", "help/index.html").
QString DataFile(const QString& name);

// True for a program installed as <prefix>/bin/varnolt with its files in
// <prefix>/share/varnolt: its package registers the file type and it never
// writes beside itself.
bool IsInstalledProgram();

// The folder that holds the working folders: `programFolder` when the
// program is not an installed one and the three working folders exist or
// can be made there and are writable; otherwise "varnolt" in `dataHome`
// (the user's data folder, $XDG_DATA_HOME or ~/.local/share).
QString ChooseWorkFolder(const QString& programFolder, bool installed, const QString& dataHome);

// Chooses the working folder for this program, creates the three working
// folders in it (existing ones stay untouched) and puts a copy of the
// sample template into StaticTemplates when that folder is not the shipped
// one. Runs at start-up; the folder functions above call it once when
// start-up did not.
void PrepareWorkFolders();

// The run environment windows hand to engine runs: the real clock and the
// program's sounds, played without waiting and never blocking a run.
RunEnvironment WindowRunEnvironment();

// Plays one of the shipped sounds ("complete.wav", "swoop.wav") without
// waiting; silent when there is no sound device or file. May be called
// from any thread.
void PlaySound(const QString& fileName);

// Opens the user guide (optionally at a page, e.g. "editor.html") or the
// quick start in the desktop's browser.
void OpenUserGuide(const QString& page = {});
void OpenQuickStart();

} // namespace varnolt::app
