/*
 * Speaks for the renderer over the socket it was given: reads render and cancel requests, queues
 * them, and hands each to the first free PageRenderer slot, sending every result back on the same
 * socket. Nothing starts before a throwaway first page has loaded in the shared in-memory profile;
 * that load sends "ready" and runs the first dispatch. After that, Dispatch runs whenever a
 * request arrives, a cancel frees a slot, or a slot finishes, the last one deferred to the next
 * event-loop turn. A closed or failing socket ends the program with code 0, a malformed request
 * with code 2.
 */
#include "RenderService.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

#include <cerrno>
#include <cstdio>

#include "RenderScripts.h"

namespace varnolt::render {

namespace {

constexpr const char* kRenderVersion = "1";

// Turns off what a render has no use for (images, plugins, windows, clipboard, prefetching, GPU
// paths, local file access) but keeps scripts and local storage, which pages need to build
// themselves; media waits for a gesture that never comes.
void Quiet(QWebEngineSettings* settings) {
    using S = QWebEngineSettings;
    for (S::WebAttribute off : {S::AutoLoadImages,
                                S::PluginsEnabled,
                                S::PdfViewerEnabled,
                                S::ErrorPageEnabled,
                                S::JavascriptCanOpenWindows,
                                S::JavascriptCanAccessClipboard,
                                S::JavascriptCanPaste,
                                S::DnsPrefetchEnabled,
                                S::HyperlinkAuditingEnabled,
                                S::AutoLoadIconsForPage,
                                S::TouchIconsEnabled,
                                S::WebGLEnabled,
                                S::Accelerated2dCanvasEnabled,
                                S::ScreenCaptureEnabled,
                                S::LocalContentCanAccessRemoteUrls,
                                S::LocalContentCanAccessFileUrls,
                                S::FullScreenSupportEnabled,
                                S::AllowWindowActivationFromJavaScript,
                                S::ScrollAnimatorEnabled,
                                S::NavigateOnDropEnabled,
                                S::AllowRunningInsecureContent})
        settings->setAttribute(off, false);
    settings->setAttribute(S::JavascriptEnabled, true);
    settings->setAttribute(S::LocalStorageEnabled, true);
    settings->setAttribute(S::PlaybackRequiresUserGesture, true);
}

} // namespace

RenderService::RenderService(int channel, RenderOptions options)
    : channel_(channel), options_(std::move(options)), notifier_(channel, QSocketNotifier::Read) {
    connect(&notifier_, &QSocketNotifier::activated, this, &RenderService::OnReadable);
}

RenderService::~RenderService() {
    // The slots go first, while profile_, a child of this object that ~QObject frees only after
    // this body, still exists.
    slots_.clear();
    // Pages given up wait for deletion; they go before their profile.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void RenderService::Start() {
    // No storage name: a profile that keeps nothing on disk.
    profile_ = new QWebEngineProfile(this);
    profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    profile_->setSpellCheckEnabled(false);
    // The given text is appended to the browser's own user agent, not put in its place.
    if (!options_.userAgent.isEmpty())
        profile_->setHttpUserAgent(profile_->httpUserAgent() + QLatin1Char(' ') + options_.userAgent);
    Quiet(profile_->settings());
    QWebEngineScript activity;
    activity.setName(QStringLiteral("varnolt-activity"));
    activity.setSourceCode(QString::fromLatin1(kActivityScript));
    activity.setInjectionPoint(QWebEngineScript::DocumentCreation);
    activity.setWorldId(QWebEngineScript::MainWorld);
    // Only the top frame gets the activity counter, so a probe measures the main document alone.
    activity.setRunsOnSubFrames(false);
    profile_->scripts()->insert(activity);
    connect(profile_, &QWebEngineProfile::downloadRequested, this, [this](QWebEngineDownloadRequest* download) {
        // Every download is cancelled; only the slot whose page asked for it learns its MIME type,
        // and Owns is false for a null page.
        download->cancel();
        for (auto& slot : slots_)
            if (slot->Owns(download->page())) slot->NoteDownload(download->mimeType());
    });

    for (int i = 0; i < options_.pages; ++i) {
        slots_.push_back(std::make_unique<PageRenderer>(profile_, options_, [this](RenderMessage result) {
            Send(result);
            // The next page starts once the finished one's handlers are done.
            if (!dispatchQueued_) {
                dispatchQueued_ = true;
                QTimer::singleShot(0, this, [this] {
                    dispatchQueued_ = false;
                    Dispatch();
                });
            }
        }));
    }

    // The browser is up once it has shown a page.
    auto* first = new QWebEnginePage(profile_, this);
    connect(first, &QWebEnginePage::loadFinished, this, [this, first](bool) {
        first->deleteLater();
        // A second loadFinished from the same page cannot send "ready" twice.
        if (ready_) return;
        ready_ = true;
        RenderMessage ready;
        ready.kind = "ready";
        ready.Add("version", kRenderVersion);
        ready.Add("pages", std::to_string(options_.pages));
        Send(ready);
        Dispatch();
    });
    first->setHtml(QStringLiteral("<!doctype html><title>ready</title>"));
}

void RenderService::OnReadable() {
    char buffer[65536];
    // Drains the socket until it would block; a read of 0 bytes means the engine closed it, and
    // any other error ends things the same way.
    while (true) {
        const ssize_t n = recv(channel_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        if (n <= 0) {
            Quit(0);
            return;
        }
        reader_.Feed(buffer, static_cast<std::size_t>(n));
    }
    // A message split across reads stays in the reader until its remaining bytes arrive.
    RenderMessage message;
    RenderMessageReader::Status status;
    while ((status = reader_.Next(message)) == RenderMessageReader::Status::Message) Handle(message);
    if (status == RenderMessageReader::Status::Broken) {
        std::fprintf(stderr, "varnolt-render: the engine's request is out of form (%s)\n", reader_.Error().c_str());
        Quit(2);
    }
}

void RenderService::Handle(const RenderMessage& message) {
    if (message.kind == "render") {
        // A URL that fails strict parsing or is not http or https is answered at once with
        // load-error and never queued.
        const QUrl url(QString::fromStdString(message.Field("url")), QUrl::StrictMode);
        if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
            RenderMessage result;
            result.kind = "result";
            result.id = message.id;
            result.Add("outcome", "load-error");
            result.Add("reason", "Not an http or https URL");
            Send(result);
            return;
        }
        waiting_.emplace_back(message.id, url);
        Dispatch();
    } else if (message.kind == "cancel") {
        // A cancelled request still waiting leaves the queue with no answer; a running one is
        // given up by its slot, and an unknown id changes nothing.
        for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
            if (it->first == message.id) {
                waiting_.erase(it);
                return;
            }
        }
        for (auto& slot : slots_) {
            if (slot->Busy() && slot->JobId() == message.id) slot->Cancel();
        }
        Dispatch();
    }
}

void RenderService::Dispatch() {
    // Requests that arrive before "ready" wait here; the ready handler calls Dispatch for them.
    if (!ready_) return;
    // With 4 slots, 2 busy and 3 waiting, the two free slots take the first two in arrival order
    // and the third keeps waiting.
    for (auto& slot : slots_) {
        if (waiting_.empty()) return;
        if (slot->Busy()) continue;
        const auto [id, url] = waiting_.front();
        waiting_.pop_front();
        slot->Render(id, url);
    }
}

void RenderService::Send(const RenderMessage& message) {
    const std::string bytes = EncodeRenderMessage(message);
    std::size_t done = 0;
    while (done < bytes.size()) {
        // Loops over partial sends; MSG_NOSIGNAL turns a closed peer into an error here rather
        // than a signal.
        const ssize_t n = send(channel_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The engine is gone.
            Quit(0);
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

void RenderService::Quit(int code) {
    // No more requests are read while the event loop winds down to return code from exec.
    notifier_.setEnabled(false);
    QCoreApplication::exit(code);
}

} // namespace varnolt::render
