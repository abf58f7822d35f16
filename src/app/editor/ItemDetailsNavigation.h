#pragma once

#include <QString>
#include <QUrl>

namespace varnolt::app {

// The details window shows the item's own page and follows none of its
// links. How a navigation of its browser came about:
enum class ItemNavigation {
    Load,      // the page's own loading in the main frame (typed, reload, script, history)
    Link,      // a link clicked or a form sent in the main frame
    Redirect,  // the server's redirect of a load under way
    FrameLoad, // a frame the page embeds loading its content
    FrameLink, // a link clicked or a form sent inside an embedded frame
};

// True when `target` is the item's page: the same address as the text of
// txtURL once both are parsed (host letter case, an empty path and the
// "#fragment" make no difference).
bool IsItemPage(const QUrl& target, const QString& itemUrl);

// The guard's decision: the item's page is always shown, the server may
// redirect a load, and embedded frames may fill themselves; every other
// navigation (any link, any script going elsewhere) is refused.
bool ItemNavigationAllowed(const QUrl& target, ItemNavigation kind, const QString& itemUrl);

// Only web pages are shown in the browser: an item whose URL is not http
// or https leaves it empty.
bool IsWebPage(const QString& itemUrl);

} // namespace varnolt::app
