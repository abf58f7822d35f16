#pragma once

#include "model/DorvaneProject.h"

namespace varnolt::app {

// The one current project every window reads and changes. There is always
// one (a fresh project with the defaults until a window creates or loads
// another); replacing it drops the old one, so only a window that is the
// last to use it (the menu, the editor's New/Open) may call
// NewCurrentProject, after offering to save.
DorvaneProject& CurrentProject();
DorvaneProject& NewCurrentProject();

} // namespace varnolt::app
