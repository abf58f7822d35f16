#pragma once

#include <optional>
#include <string>
#include <variant>

#include "model/DorvaneProject.h"
#include "platform/Clipboard.h"
#include "run/UserMessage.h"

namespace varnolt {

// Open Linked On URL: the text after "Linked On: " up to the next space in
// the item's details text, taken from its "Linked On" line only, so that
// keywords or a description quoting that marker cannot choose what opens.
// Empty when the item has no linked-on URL.
std::string LinkedOnUrlToOpen(const cvSiteMapItem& item);

// Open URL, Open Linked On URL and the details window's link hand only web
// addresses from project data to the desktop: a project's found-on URL of
// file:///.../evil.desktop would otherwise be run by the desktop's opener.
// nullopt when `url` is an http:// or https:// address; otherwise the
// message to show instead of opening it.
std::optional<UserMessage> RefuseNonWebAddress(const std::string& url);

// Copy URL: the clipboard is cleared and then holds the item's URL.
void CopyUrlToClipboard(const cvSiteMapItem& item, Clipboard& clipboard);

// Edit Local File: the local file that stands for the item's URL, or the
// message that ends the command. The path is LocalFolder followed by the
// URL with every LocalURLPrefix removed, cut before its first "?". A path
// that leaves LocalFolder ("..") is treated as a file that cannot be found.
std::variant<std::string, UserMessage> LocalFileToEdit(const DorvaneProject& project, const cvSiteMapItem& item);

// Shown when neither the "edit" nor the "open" action of the desktop could
// handle the file.
UserMessage NoLocalEditorMessage();

} // namespace varnolt
