#pragma once

#include <QIcon>
#include <QString>
#include <QUrl>

namespace varnolt::app {

// "Sitemap Varnolt v 0.1.0": the version line of the menu and About windows.
QString VersionCaption();
// The product's web site, opened by the menu's and About window's links.
QUrl ProductWebSite();
// The short credit line shown under the version.
QString CreditLine();
// Opens the product's web site in the desktop's browser.
void OpenProductWebSite();
// The program's icon (shipped as varnolt.png); empty when it is missing.
QIcon ProgramIcon();

} // namespace varnolt::app
