#pragma once

#include <QWidget>

#include <memory>

#include "model/cvSiteMapItem.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace varnolt::app {

class ItemDetailsFetch;
class RunWorker;

// `frmURLDetails`: one item's URL, title and meta tags, the page it was
// linked on, and the page itself in an embedded browser that follows none
// of its links. Not modal; several can be open; deleted when closed.
// Refresh Tags Now re-reads the tags from the live page on a worker thread
// and merges them into the current project's item with that URL.
class ItemDetailsWindow : public QWidget {
    Q_OBJECT

public:
    // `withBrowser` false leaves the browser out (wb1 is then an empty
    // placeholder), for tests that do not look at the page.
    explicit ItemDetailsWindow(const cvSiteMapItem& item, QWidget* owner = nullptr, bool withBrowser = true);
    ~ItemDetailsWindow() override;

    // The embedded browser (QWebEngineView, or the text view fallback).
    QWidget* Browser() const { return wb1_; }

signals:
    // The browser refused to leave the item's page (the window beeps).
    void navigationRefused(const QUrl& url);
    // Refresh Tags Now is over (tags shown, or the failure reported).
    void refreshEnded();
    // The browser could not show the page (its page process did not start
    // or ended); the window shows `reason` in its place.
    void browserFailed(const QString& reason);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildTop(const cvSiteMapItem& item);
    QWidget* BuildBrowser(bool withBrowser);
    void ShowBrowserFailure(const QString& reason);
    void OpenLinkedOn();
    void RefreshTags();
    void MergeFetchedPage();
    void RefreshFailed(const QString& error);
    void EndRefresh();
    void ShowExtras(const cvSiteMapItem& item);

    QLineEdit* txtURL_ = nullptr;
    QLineEdit* txtTitle_ = nullptr;
    QLineEdit* txtKeywords_ = nullptr;
    QLineEdit* txtDescription_ = nullptr;
    QPlainTextEdit* txtAlternates_ = nullptr;
    QPlainTextEdit* txtImages_ = nullptr;
    QLabel* lblLinkedOn_ = nullptr;
    QLabel* lblPageState_ = nullptr;
    QPushButton* cmdRefresh_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    QWidget* wb1_ = nullptr;
    RunWorker* worker_ = nullptr;
    std::shared_ptr<ItemDetailsFetch> fetch_;
};

} // namespace varnolt::app
