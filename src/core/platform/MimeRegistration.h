#pragma once

#include <string>

#include "platform/ProcessLauncher.h"

namespace varnolt {

// Associates a file extension with the program on a freedesktop.org
// desktop, below the user's data folder ($XDG_DATA_HOME, default
// ~/.local/share):
//   mime/packages/varnolt-<ext>.xml   a MIME type "application/x-<ext>file"
//                                     with glob "*.<ext>", the description
//                                     as comment, sub-class of the content
//                                     type;
//   applications/varnolt-<ext>.desktop  opens such files with
//                                     "<program> %f" (hidden from menus);
//   icons/hicolor/.../mimetypes/      the icon, when it is a PNG, SVG or
//                                     XPM file (other formats are skipped).
// Files are only rewritten when their content changes; then
// update-mime-database and update-desktop-database run when installed.
class MimeRegistration {
public:
    struct Paths {
        std::string dataHome;    // empty: from the environment
        std::string programPath; // empty: the running program
    };

    explicit MimeRegistration(ProcessLauncher& launcher = DefaultProcessLauncher());
    MimeRegistration(ProcessLauncher& launcher, Paths paths);

    // False when the extension or content type is not a plain name, or a
    // file could not be written. Callers at start-up ignore the result.
    bool RegisterFileType(const std::string& extension, const std::string& description, const std::string& iconPath,
                          const std::string& contentType);

    // The MIME type name registered for an extension.
    static std::string MimeTypeFor(const std::string& extension);

    const std::string& DataHome() const { return dataHome_; }

private:
    ProcessLauncher& launcher_;
    std::string dataHome_;
    std::string programPath_;
};

// $XDG_DATA_HOME when set to an absolute path, else $HOME/.local/share;
// empty when neither is known.
std::string XdgDataHome();

// One argument of a desktop entry's Exec key, quoted and escaped as the
// Desktop Entry rules require (including the escaping of the string value).
std::string DesktopExecArgument(const std::string& argument);

} // namespace varnolt
