/*
 * Backs the item link commands. It takes the linked-on URL out of an item's details text, turns
 * away addresses that are not http or https, copies an item's URL to the clipboard, and maps an
 * item's URL to a file under the project's local folder. Each command either gets its value or
 * gets a UserMessage for the caller to show, and nothing here opens anything itself.
 */
#include "editor/ItemLinks.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "editor/ItemDetails.h"
#include "text/Case.h"
#include "text/TextUtil.h"

namespace varnolt {
namespace {

// Removes every non-overlapping match, scanning left to right; for example, "/a/b/a/" without "/a"
// gives "/b/". An empty `what` returns the text unchanged, since find("") would match at every
// position and the loop would never move on.
std::string RemoveAll(std::string_view text, std::string_view what) {
    if (what.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, from)) {
        out.append(text.substr(from, at - from));
        from = at + what.size();
    }
    out.append(text.substr(from));
    return out;
}

// True when `path`, written out lexically, stays inside `folder`.
bool StaysInside(const std::filesystem::path& folder, const std::filesystem::path& path) {
    std::filesystem::path base = folder.lexically_normal();
    if (!base.has_filename()) base = base.parent_path(); // "/site/" -> "/site"
    const std::filesystem::path relative = path.lexically_normal().lexically_relative(base);
    // An empty result means the two paths could not be made relative, for example because their
    // roots differ. The folder itself gives "." and counts as inside, so is_regular_file is left
    // to refuse it. With folder "/site", the path "/site/../etc/x" normalizes to "/etc/x" and
    // gives "../etc/x", which is refused.
    return !relative.empty() && *relative.begin() != "..";
}

} // namespace

std::string LinkedOnUrlToOpen(const cvSiteMapItem& item) {
    const std::string details = BuildItemDetailsText(item);
    // Only the text after the last CRLF is searched, which is the Linked On line; with no CRLF the
    // whole text is used.
    const std::size_t lastLine = details.rfind("\r\n");
    const std::string_view linkedOnLine =
        std::string_view(details).substr(lastLine == std::string::npos ? 0 : lastLine + 2);
    return GetTextBetween(linkedOnLine, "Linked On: ", " ", false);
}

std::optional<UserMessage> RefuseNonWebAddress(const std::string& url) {
    const std::string_view text = url;
    if ((StartsWithNoCase(text, "http://") && text.size() > 7) ||
        (StartsWithNoCase(text, "https://") && text.size() > 8))
        return std::nullopt;
    return UserMessage::Warning(VARNOLT_TR("ItemLinks", "Not a Web Address!"),
                                Words(VARNOLT_TR("ItemLinks", "Only http:// and https:// addresses are opened from a "
                                                              "project; this one is not opened: %1"),
                                      url));
}

void CopyUrlToClipboard(const cvSiteMapItem& item, Clipboard& clipboard) {
    clipboard.SetText("");
    clipboard.SetText(std::string(item.URL()));
}

std::variant<std::string, UserMessage> LocalFileToEdit(const DorvaneProject& project, const cvSiteMapItem& item) {
    if (project.LocalFolder().empty()) {
        return UserMessage::Error(VARNOLT_TR("ItemLinks", "Local folder not specified!"),
                                  VARNOLT_TR("ItemLinks", "No local folder has been specified for this project, this "
                                                          "must be done in order to edit the local file!"));
    }
    std::string path = project.LocalFolder() + RemoveAll(item.URL(), project.LocalURLPrefix());
    if (const std::size_t query = path.find('?'); query != std::string::npos) path.erase(query);

    std::error_code error;
    // StaysInside runs first, so a path outside the folder never reaches the filesystem. The
    // error_code overload reports a failed check as false instead of throwing, and directories are
    // refused as well.
    const bool found = StaysInside(project.LocalFolder(), path) && std::filesystem::is_regular_file(path, error);
    if (!found) {
        return UserMessage::Error(
            VARNOLT_TR("ItemLinks", "Invalid File Name!"),
            VARNOLT_TR("ItemLinks", "The local file corrosponding to this page could not be found!"));
    }
    return path;
}

UserMessage NoLocalEditorMessage() {
    return UserMessage::Warning(
        VARNOLT_TR("ItemLinks", "No Local Editor Found!"),
        VARNOLT_TR("ItemLinks", "No defaul program could be found to handle the selected file type!"));
}

} // namespace varnolt
