#pragma once

#ifdef VARNOLT_HAVE_WEBENGINE

#include <QWebEnginePage>

#include "app/editor/ItemDetailsNavigation.h"

namespace varnolt::app {

// The details window's web page: keeps the browser on the item's page
// (ItemNavigationAllowed) and tells the window of every navigation it
// refused.
class ItemDetailsPage : public QWebEnginePage {
    Q_OBJECT

public:
    ItemDetailsPage(QString itemUrl, QObject* parent = nullptr);

    // The guard, public so that its decisions can be checked directly.
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

signals:
    void navigationRefused(const QUrl& url);

private:
    QString itemUrl_;
};

} // namespace varnolt::app

#endif
