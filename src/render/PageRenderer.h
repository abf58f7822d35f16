#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>

#include <cstdint>
#include <functional>
#include <memory>

#include "net/RenderProtocol.h"

class QWebEngineProfile;
class QWebEngineView;

namespace varnolt::render {

struct RenderOptions {
    int pages = 4;
    int quietMs = 500;
    int timeoutMs = 10000;
    QString userAgent;
    qint64 maxDocumentBytes = qint64{32} << 20;
};

class PageRenderer;

// Lets through what a page needs to build itself (its document, scripts,
// styles, data requests, workers) and blocks the rest: images, fonts,
// media, frames, plugins, pings, prefetches, service workers, favicons,
// and every scheme but http and https.
class RequestFilter : public QWebEngineUrlRequestInterceptor {
public:
    explicit RequestFilter(PageRenderer* owner) : owner_(owner) {}
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

private:
    PageRenderer* owner_;
};

// One page being rendered: a browser page that goes nowhere but where it
// was sent, shows no dialogs and keeps its messages to itself.
class RenderPage : public QWebEnginePage {
public:
    RenderPage(QWebEngineProfile* profile, PageRenderer* owner);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                  const QString& source) override;
    void javaScriptAlert(const QUrl&, const QString&) override {}
    bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
    bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override { return false; }

private:
    PageRenderer* owner_;
};

// One of the renderer's page slots: renders one page at a time and hands
// the result over. Its browser page is kept from page to page while pages
// end normally, and replaced after anything else (time-out, crash,
// redirect, cancel), so nothing of one page can reach the next.
class PageRenderer : public QObject {
    Q_OBJECT

public:
    using Done = std::function<void(RenderMessage result)>;

    PageRenderer(QWebEngineProfile* profile, const RenderOptions& options, Done done);
    ~PageRenderer() override;

    bool Busy() const { return job_ != nullptr; }
    bool Owns(const QWebEnginePage* page) const { return page && page == page_.data(); }
    std::uint64_t JobId() const { return job_ ? job_->id : 0; }
    void Render(std::uint64_t id, const QUrl& url);
    // Gives the page up without a result.
    void Cancel();

    // From the page, its filter and the profile.
    void NoteRequest();
    // Whether the page may go to url: its own load, yes; anything after
    // (a redirect, a script moving it on) ends the page with a redirect.
    bool Navigation(const QUrl& url, QWebEnginePage::NavigationType type, bool isMainFrame);
    void NoteScriptError(const QString& text);
    void NoteDownload(const QString& mimeType);

private:
    struct Job {
        std::uint64_t id = 0;
        QUrl url;
        bool navigated = false; // the page's own load was let through
        bool loaded = false;
        int status = 0;
        bool probing = false;
        QString scriptError;
        QString downloadType;
        QElapsedTimer clock;
        qint64 lastRequestMs = 0;
    };

    void MakePage();
    void DropPage();
    void OnLoading(const QWebEngineLoadingInfo& info);
    void Probe();
    void Extract();
    void OnExtracted(const QVariant& value);
    // Sends the result and frees the slot; keepPage false replaces the page.
    void Finish(RenderMessage result, bool keepPage);
    RenderMessage Result(const char* outcome) const;
    void FinishFailure(const char* outcome, const QString& reason);

    QWebEngineProfile* profile_;
    const RenderOptions options_;
    Done done_;
    std::unique_ptr<RequestFilter> filter_;
    QWebEngineView* view_ = nullptr;
    QPointer<RenderPage> page_;
    std::unique_ptr<Job> job_;
    std::uint64_t serial_ = 0; // tells callbacks of an earlier job apart
    QTimer probeTimer_;
    QTimer timeLimit_;
};

} // namespace varnolt::render
