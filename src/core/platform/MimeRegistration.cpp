/*
 * Registers a file extension with the freedesktop desktop under the XDG data home. It writes a
 * shared-mime-info package, a hidden desktop entry whose Exec line runs the program on the file,
 * and an icon when a readable SVG, PNG or XPM is given. Each file is written only when its content
 * differs, through a temporary file renamed into place. update-mime-database and
 * update-desktop-database are started only for what changed. Paths given to the constructor
 * replace the data home and program path, which otherwise come from the environment and /proc.
 */
#include "platform/MimeRegistration.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/AppPaths.h"
#include "text/Case.h"
#include "text/FileBytes.h"

namespace fs = std::filesystem;

namespace varnolt {

namespace {

constexpr std::size_t kMaxIconBytes = 8u * 1024u * 1024u;

// Accepts 1 to 64 ASCII letters, digits or the given extra characters. This keeps the extension
// and content type, which go unescaped into file names and XML, free of markup and path
// characters.
bool IsPlainName(const std::string& text, std::string_view extraChars) {
    if (text.empty() || text.size() > 64) return false;
    for (const char c : text) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        extraChars.find(c) != std::string_view::npos;
        if (!ok) return false;
    }
    return true;
}

bool IsContentType(const std::string& text) {
    // Needs a nonempty part on each side of the first slash. "text/plain" passes; "text/" and
    // "/plain" fail, and "a/b/c" fails because "b/c" holds a slash.
    const std::size_t slash = text.find('/');
    return slash != std::string::npos && slash > 0 && slash + 1 < text.size() &&
           IsPlainName(text.substr(0, slash), "-+._") && IsPlainName(text.substr(slash + 1), "-+._");
}

std::string XmlEscape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default:
            // Control characters are not allowed in XML 1.0.
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out.push_back(c);
            break;
        }
    }
    return out;
}

// A desktop-entry string value: no line breaks, backslash escaped.
std::string DesktopString(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Writes the file when its content differs; *changed tells whether it did.
bool WriteIfChanged(const fs::path& file, const std::string& content, bool* changed) {
    std::string old;
    // A limit of content.size()+1 bytes is enough to tell an equal file from a longer one. An
    // equal file is left untouched and *changed is not set.
    if (ReadFileBytes(file.string(), content.size() + 1, &old, nullptr) && old == content) {
        return true;
    }
    std::error_code ec;
    // A failure here is not checked itself; opening the temporary file then fails and false is
    // returned.
    fs::create_directories(file.parent_path(), ec);
    const fs::path temp = file.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << content;
        out.close();
        // close() flushes the stream, so a failed write shows in the stream state after it.
        if (!out) {
            fs::remove(temp, ec);
            return false;
        }
    }
    // The finished temporary is renamed over the target, so readers see either the old file or the
    // whole new one.
    fs::rename(temp, file, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    *changed = true;
    return true;
}

} // namespace

std::string XdgDataHome() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // Only absolute values are used. With neither variable usable the result is empty, and
    // RegisterFileType then writes nothing.
    if (data && data[0] == '/') return data;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share";
    return {};
}

std::string DesktopExecArgument(const std::string& argument) {
    // Exec quoting: inside double quotes, ", `, $ and \ take a backslash;
    // "%" is written "%%". The string-value escaping then doubles every
    // backslash once more (done by DesktopString).
    std::string quoted = "\"";
    for (const char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') {
            quoted.push_back('\\');
            quoted.push_back(c);
        } else if (c == '%') {
            quoted += "%%";
        } else {
            quoted.push_back(c);
        }
    }
    quoted.push_back('"');
    // For example, a path with a space is wrapped in quotes. A backslash becomes "\\" in the Exec
    // quoting and then four backslashes in the file.
    return DesktopString(quoted);
}

MimeRegistration::MimeRegistration(ProcessLauncher& launcher) : MimeRegistration(launcher, {}) {}

// Empty fields of paths fall back to XdgDataHome and GetProgramPath.
MimeRegistration::MimeRegistration(ProcessLauncher& launcher, Paths paths)
    : launcher_(launcher), dataHome_(paths.dataHome.empty() ? XdgDataHome() : std::move(paths.dataHome)),
      programPath_(paths.programPath.empty() ? GetProgramPath() : std::move(paths.programPath)) {}

std::string MimeRegistration::MimeTypeFor(const std::string& extension) {
    // For example, "Vsm" gives "application/x-vsmfile".
    return "application/x-" + AsciiLower(extension) + "file";
}

bool MimeRegistration::RegisterFileType(const std::string& extension, const std::string& description,
                                        const std::string& iconPath, const std::string& contentType) {
    // Without a usable extension, data home and program path, nothing is written and false is
    // returned.
    if (!IsPlainName(extension, "-_+") || dataHome_.empty() || programPath_.empty()) return false;
    // A content type that fails IsContentType is not an error; only the sub-class-of line is left
    // out.
    const bool hasParent = IsContentType(contentType);
    const std::string ext = AsciiLower(extension);
    const std::string mimeType = MimeTypeFor(ext);
    const std::string iconName = "application-x-" + ext + "file";
    const fs::path data = dataHome_;

    // The icon, when the desktop can show its format.
    bool iconChanged = false;
    bool haveIcon = false;
    bool ok = true;
    std::string iconBytes;
    // An icon that cannot be read, or whose format is not SVG, PNG or XPM, is skipped without
    // touching ok. Only a failed write of an accepted icon makes the result false.
    if (!iconPath.empty() && ReadFileBytes(iconPath, kMaxIconBytes, &iconBytes, nullptr)) {
        const std::string iconExt = AsciiLower(fs::path(iconPath).extension().string());
        fs::path target;
        if (iconExt == ".svg") {
            // SVG goes to the scalable folder, and PNG and XPM go to 48x48. The file is named
            // after iconName, so the icon element and the Icon key find it.
            target = data / "icons/hicolor/scalable/mimetypes" / (iconName + ".svg");
        } else if (iconExt == ".png" || iconExt == ".xpm") {
            target = data / "icons/hicolor/48x48/mimetypes" / (iconName + iconExt);
        }
        if (!target.empty()) {
            haveIcon = WriteIfChanged(target, iconBytes, &iconChanged);
            ok = ok && haveIcon;
        }
    }

    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        << "  <mime-type type=\"" << mimeType << "\">\n"
        << "    <comment>" << XmlEscape(description) << "</comment>\n";
    if (hasParent) xml << "    <sub-class-of type=\"" << contentType << "\"/>\n";
    // The icon element and the Icon key are written only when the icon file is in place.
    if (haveIcon) xml << "    <icon name=\"" << iconName << "\"/>\n";
    xml << "    <generic-icon name=\"text-x-generic\"/>\n"
        << "    <glob pattern=\"*." << ext << "\"/>\n"
        << "  </mime-type>\n"
        << "</mime-info>\n";
    bool mimeChanged = false;
    // Calling WriteIfChanged before reading ok means each file is attempted even after an earlier
    // failure.
    ok = WriteIfChanged(data / "mime/packages" / ("varnolt-" + ext + ".xml"), xml.str(), &mimeChanged) && ok;

    std::ostringstream desktop;
    desktop << "[Desktop Entry]\n"
            << "Type=Application\n"
            << "Name=" << DesktopString(description) << "\n"
            << "Exec=" << DesktopExecArgument(programPath_) << " %f\n"
            << "MimeType=" << mimeType << ";\n"
            << "NoDisplay=true\n"
            << "Terminal=false\n";
    if (haveIcon) desktop << "Icon=" << iconName << "\n";
    bool desktopChanged = false;
    ok = WriteIfChanged(data / "applications" / ("varnolt-" + ext + ".desktop"), desktop.str(), &desktopChanged) && ok;

    // Refresh the desktop's caches only when something changed; failures
    // and missing tools are ignored, as the files alone still describe it.
    if ((mimeChanged || iconChanged) && launcher_.HasProgram("update-mime-database")) {
        launcher_.Launch({"update-mime-database", AsPathArgument((data / "mime").string())}, false);
    }
    if (desktopChanged && launcher_.HasProgram("update-desktop-database")) {
        launcher_.Launch({"update-desktop-database", AsPathArgument((data / "applications").string())}, false);
    }
    // ok reflects only the file writes; the refresh tools' outcome does not affect it.
    return ok;
}

} // namespace varnolt
