#pragma once

#include <functional>
#include <string>

#include "CollectorOptions.h"
#include "collect/CollectionRun.h"

namespace varnolt::cli {

// Saves the project; false with a message in *error.
using ProjectSaver = std::function<bool(std::string* error)>;

// After a collection: prints the report's text on stdout (with "\n" line
// ends), writes the RTF report and the URL list when asked and saves the
// project. Stop signals cannot interrupt it. Returns the exit code: 0, or 1
// when a file could not be written.
int WriteCollectionResults(CollectionRun& run, const CollectorOptions& options, const ProjectSaver& save);

// Saves the project again after a later step (the synchronisation after a
// collection) changed it; stop signals cannot interrupt it. The exit code.
int SaveVerifiedProject(const ProjectSaver& save);

// The text with each CR LF replaced by `with`.
std::string ReplaceLineEnds(const std::string& text, char with);
// The text with each CR LF made a space.
inline std::string OneLine(const std::string& text) { return ReplaceLineEnds(text, ' '); }

// A refusal or failure on stderr: the title, then the text on one line.
void PrintMessage(const UserMessage& message);

// The status line of any run: its label texts that are not empty.
std::string StatusText(const ProgressSnapshot& progress);

} // namespace varnolt::cli
