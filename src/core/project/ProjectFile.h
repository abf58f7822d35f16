#pragma once

#include <string>

#include "project/ProjectFileError.h"

namespace varnolt {

class DorvaneProject;

// The project file: the settings as attributes of one "SiteMapVarnoltProject"
// element and one "SiteMapItem" element per site map item. Both operations
// return true when done and throw ProjectFileError, whose text names the
// file and the reason, when they cannot be.

// Writes the project to fileName, which then becomes ProjectFileName, or to
// ProjectFileName when fileName is empty, through a temporary file and a
// rename; Dirty becomes false. On failure Dirty is unchanged and a previous
// file of that name is intact.
bool SaveToXML(DorvaneProject& project, const std::string& fileName);

// Replaces the project's settings and site map with the file's content;
// ProjectFileName becomes fileName and Dirty false. On failure the project
// holds what was read before it (the site map emptied first), with
// ProjectFileName and Dirty unchanged.
bool LoadFromXML(DorvaneProject& project, const std::string& fileName);

} // namespace varnolt
