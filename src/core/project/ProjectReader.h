#pragma once

#include <string>

namespace varnolt {

class DorvaneProject;

// Reads the project file into project: settings from the root element's
// attributes, items from its "SiteMapItem" children, appended to the site
// map as they are read. The file is parsed as a stream, so memory stays
// that of the loaded project whatever the file's size.
//
// Throws ProjectFileError naming the file and what could not be read. The
// project then holds what was read before the failure; Dirty and
// ProjectFileName are left to the caller.
//
// Files this program writes are read by a fast scanner; anything else, and
// every error, by libxml2. The result tells which one gave the answer;
// allowFast false forces libxml2 (tests compare the two).
enum class ProjectParser { Fast, Full };
ProjectParser ReadProjectFile(DorvaneProject& project, const std::string& fileName, bool allowFast = true);

} // namespace varnolt
