/*
 * Supplies the product's version caption, web site, credit line and icon. The captions go through
 * the translator under the ProductInfo context.
 */
#include "app/shell/ProductInfo.h"

#include <QCoreApplication>
#include <QDesktopServices>

#include "Version.h"
#include "app/shell/AppFolders.h"

namespace varnolt::app {

QString VersionCaption() {
    // The translatable prefix is joined with kVersion from Version.h, which stays untranslated.
    return QCoreApplication::translate("ProductInfo", "Sitemap Varnolt v ") + QString::fromLatin1(kVersion);
}

QUrl ProductWebSite() { return QUrl(QStringLiteral("https://varnolt.example/")); }

QString CreditLine() {
    return QCoreApplication::translate("ProductInfo", "Free software for web site owners - varnolt.example");
}

void OpenProductWebSite() { QDesktopServices::openUrl(ProductWebSite()); }

QIcon ProgramIcon() { return QIcon(DataFile(QStringLiteral("varnolt.png"))); }

} // namespace varnolt::app
