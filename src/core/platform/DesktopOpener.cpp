/*
 * Opens a target by starting xdg-open through the launcher; an empty target starts nothing.
 */
#include "platform/DesktopOpener.h"

namespace varnolt {

void XdgDesktopOpener::ShellOpen(const std::string& target) {
    if (target.empty()) return;
    launcher_.Launch({"xdg-open", AsPathArgument(target)}, false);
}

void ShellOpen(const std::string& target) {
    XdgDesktopOpener opener;
    opener.ShellOpen(target);
}

} // namespace varnolt
