/*
 * Opens local help pages from the data folder's help directory in the desktop's default viewer,
 * with an optional anchor.
 */
#include <QDesktopServices>
#include <QUrl>

#include "app/shell/AppFolders.h"

namespace varnolt::app {

void OpenUserGuide(const QString& page) {
    // "editor.html#find" opens the page at its anchor.
    const QString name = page.isEmpty() ? QStringLiteral("index.html") : page.section(QLatin1Char('#'), 0, 0);
    QUrl url = QUrl::fromLocalFile(DataFile(QStringLiteral("help/") + name));
    // This is everything after the first '#'. It is empty when there is none, so no fragment is
    // set then.
    const QString anchor = page.section(QLatin1Char('#'), 1);
    if (!anchor.isEmpty()) url.setFragment(anchor);
    QDesktopServices::openUrl(url);
}

void OpenQuickStart() { OpenUserGuide(QStringLiteral("quickstart.html")); }

} // namespace varnolt::app
