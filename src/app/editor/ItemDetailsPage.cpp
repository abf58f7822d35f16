/*
 * Maps Qt WebEngine navigation requests onto ItemNavigation kinds, applies the shared guard, and
 * signals each refusal; it is built only with the web engine.
 */
#include "app/editor/ItemDetailsPage.h"

#ifdef VARNOLT_HAVE_WEBENGINE

namespace varnolt::app {
namespace {

ItemNavigation KindOf(QWebEnginePage::NavigationType type, bool isMainFrame) {
    const bool followsLink =
        type == QWebEnginePage::NavigationTypeLinkClicked || type == QWebEnginePage::NavigationTypeFormSubmitted;
    // Redirect is tested first, so a redirect inside an embedded frame also counts as Redirect.
    // Link clicks and form submissions count as links, and every other type counts as a load.
    if (type == QWebEnginePage::NavigationTypeRedirect) return ItemNavigation::Redirect;
    if (!isMainFrame) return followsLink ? ItemNavigation::FrameLink : ItemNavigation::FrameLoad;
    return followsLink ? ItemNavigation::Link : ItemNavigation::Load;
}

} // namespace

ItemDetailsPage::ItemDetailsPage(QString itemUrl, QObject* parent)
    : QWebEnginePage(parent), itemUrl_(std::move(itemUrl)) {}

bool ItemDetailsPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    if (ItemNavigationAllowed(url, KindOf(type, isMainFrame), itemUrl_)) return true;
    emit navigationRefused(url);
    return false;
}

} // namespace varnolt::app

#endif
