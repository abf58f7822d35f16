/*
 * Decides which browser navigations the details window allows, comparing addresses only after
 * normalising both.
 */
#include "app/editor/ItemDetailsNavigation.h"

namespace varnolt::app {
namespace {

QUrl Comparable(QUrl url) {
    url = url.adjusted(QUrl::RemoveFragment | QUrl::NormalizePathSegments);
    if (url.path().isEmpty() && !url.host().isEmpty()) url.setPath(QStringLiteral("/"));
    return url;
}

} // namespace

bool IsItemPage(const QUrl& target, const QString& itemUrl) {
    const QUrl item(itemUrl.trimmed());
    return item.isValid() && target.isValid() && Comparable(item) == Comparable(target);
}

// Redirects and frame loads pass whatever their target; the three other kinds pass only when they
// target the item's own page.
bool ItemNavigationAllowed(const QUrl& target, ItemNavigation kind, const QString& itemUrl) {
    switch (kind) {
    case ItemNavigation::Redirect:
    case ItemNavigation::FrameLoad: return true;
    case ItemNavigation::Load:
    case ItemNavigation::Link:
    case ItemNavigation::FrameLink: break;
    }
    return IsItemPage(target, itemUrl);
}

bool IsWebPage(const QString& itemUrl) {
    const QUrl url(itemUrl.trimmed());
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

} // namespace varnolt::app
