/*
 * Loads one page at a time in a QtWebEngine page and reports it through done_ as a RenderMessage.
 * Render starts a job and its time limit; Navigation admits only the first typed load and turns
 * later main-frame moves into "redirect" results; a successful load starts Probe every 100 ms
 * until the activity probe reports nothing open and quiet for quietMs, then Extract and
 * OnExtracted build the "page" result. Every end goes through Finish, which clears the job, bumps
 * serial_ so late script answers are ignored, and replaces the page unless told to keep it.
 */
#include "PageRenderer.h"

#include <QDateTime>
#include <QVariantList>
#include <QVariantMap>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineView>

#include <algorithm>

#include "RenderScripts.h"

namespace varnolt::render {

namespace {

constexpr int kProbeEveryMs = 100;
// A Last-Modified date this close to now is the browser's own stand-in for
// a missing header.
constexpr qint64 kNoDateSlackSeconds = 30;
// Size of the view the pages lay themselves out in.
constexpr int kViewWidth = 1280;
constexpr int kViewHeight = 900;

bool IsWebScheme(const QUrl& url) {
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

// Cuts to maxChars and makes line breaks spaces, so a reason or type stays one line of the
// message.
std::string Utf8(const QString& text, qsizetype maxChars = 300) {
    QString line = text.left(maxChars);
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return line.toStdString();
}

bool IsHtmlType(const QString& type) {
    return type == QLatin1String("text/html") || type == QLatin1String("application/xhtml+xml");
}

} // namespace

// Lets through only main-frame loads, stylesheets, scripts, XHR and workers over http or https;
// every other resource type is blocked. Each allowed request stamps the job's last-request time,
// which Probe counts as network activity.
void RequestFilter::interceptRequest(QWebEngineUrlRequestInfo& info) {
    using R = QWebEngineUrlRequestInfo;
    bool allowed = false;
    switch (info.resourceType()) {
    case R::ResourceTypeMainFrame:
    case R::ResourceTypeStylesheet:
    case R::ResourceTypeScript:
    case R::ResourceTypeXhr:
    case R::ResourceTypeWorker:
    case R::ResourceTypeSharedWorker: allowed = true; break;
    default: break;
    }
    if (!allowed || !IsWebScheme(info.requestUrl())) {
        info.block(true);
        return;
    }
    owner_->NoteRequest();
}

RenderPage::RenderPage(QWebEngineProfile* profile, PageRenderer* owner) : QWebEnginePage(profile), owner_(owner) {}

bool RenderPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    return owner_->Navigation(url, type, isMainFrame);
}

void RenderPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                          const QString& source) {
    // Chromium reports a script's uncaught exception as an error message
    // "Uncaught ..." ("Uncaught (in promise) ..." for a rejected promise).
    if (level != ErrorMessageLevel || !message.startsWith(QLatin1String("Uncaught"))) return;
    // Only the first uncaught error of a job is kept, with source and line when known.
    owner_->NoteScriptError(source.isEmpty() ? message : QStringLiteral("%1 (%2:%3)").arg(message, source).arg(line));
}

PageRenderer::PageRenderer(QWebEngineProfile* profile, const RenderOptions& options, Done done)
    : profile_(profile), options_(options), done_(std::move(done)), filter_(std::make_unique<RequestFilter>(this)) {
    probeTimer_.setInterval(kProbeEveryMs);
    connect(&probeTimer_, &QTimer::timeout, this, &PageRenderer::Probe);
    timeLimit_.setSingleShot(true);
    connect(&timeLimit_, &QTimer::timeout, this, [this] {
        if (!job_) return;
        // Rounds up to whole seconds: a 2500 ms limit reads "3 s".
        const QString seconds = QString::number((options_.timeoutMs + 999) / 1000);
        FinishFailure("timeout", job_->loaded ? QStringLiteral("the page was still busy after %1 s").arg(seconds)
                                              : QStringLiteral("the page had not loaded after %1 s").arg(seconds));
    });
    // A page laid out in a shown view counts as visible: its animation
    // frames run and its timers are not held back as a hidden tab's are.
    view_ = new QWebEngineView();
    view_->resize(kViewWidth, kViewHeight);
    MakePage();
    view_->show();
}

PageRenderer::~PageRenderer() {
    job_.reset();
    delete view_;
    delete page_.data();
}

void PageRenderer::MakePage() {
    auto* page = new RenderPage(profile_, this);
    page->setUrlRequestInterceptor(filter_.get());
    connect(page, &QWebEnginePage::loadingChanged, this, &PageRenderer::OnLoading);
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this, page](QWebEnginePage::RenderProcessTerminationStatus status, int code) {
                // The page check ignores a crash of a page already dropped, since DropPage clears
                // page_ before stopping the old one.
                if (page != page_ || !job_ || status == QWebEnginePage::NormalTerminationStatus) return;
                const QString how = status == QWebEnginePage::KilledTerminationStatus
                                        ? QStringLiteral("was killed")
                                        : QStringLiteral("crashed (exit code %1)").arg(code);
                FinishFailure("crashed", QStringLiteral("the page's process ") + how);
            });
    // Every feature permission the page asks for is refused; the page is the context object, so
    // the connection ends with it.
    connect(page, &QWebEnginePage::featurePermissionRequested, page,
            [page](const QUrl& origin, QWebEnginePage::Feature feature) {
                page->setFeaturePermission(origin, feature, QWebEnginePage::PermissionDeniedByUser);
            });
    page_ = page;
    view_->setPage(page);
}

// page_ is cleared and the old page disconnected from this renderer before Stop, so its last
// loading or crash signals reach none of its slots; a fresh page replaces it at once.
void PageRenderer::DropPage() {
    if (!page_) return;
    RenderPage* old = page_.data();
    page_.clear();
    old->disconnect(this);
    old->triggerAction(QWebEnginePage::Stop);
    old->deleteLater();
    MakePage();
}

// A job replaces any earlier one, and ++serial_ makes answers of scripts started for the earlier
// job drop out. The limit covers loading and settling together.
void PageRenderer::Render(std::uint64_t id, const QUrl& url) {
    job_ = std::make_unique<Job>();
    job_->id = id;
    job_->url = url;
    job_->clock.start();
    ++serial_;
    timeLimit_.start(options_.timeoutMs);
    page_->load(url);
}

// Ends a job with no result; the page is replaced since it may still be loading.
void PageRenderer::Cancel() {
    if (!job_) return;
    job_.reset();
    probeTimer_.stop();
    timeLimit_.stop();
    DropPage();
}

void PageRenderer::NoteRequest() {
    if (job_) job_->lastRequestMs = job_->clock.elapsed();
}

void PageRenderer::NoteScriptError(const QString& text) {
    if (job_ && job_->scriptError.isEmpty()) job_->scriptError = text;
}

void PageRenderer::NoteDownload(const QString& mimeType) {
    if (!job_) return;
    job_->downloadType = mimeType;
    RenderMessage result = Result("other");
    result.Add("type", Utf8(mimeType, 200));
    Finish(std::move(result), false);
}

bool PageRenderer::Navigation(const QUrl& url, QWebEnginePage::NavigationType type, bool isMainFrame) {
    // Frames stay empty; an idle page goes nowhere.
    if (!isMainFrame || !job_) return false;
    if (!job_->navigated) {
        // The page's own load is the one this program asked for; a script of
        // the page before (this browser page is kept from page to page) that
        // moves on meanwhile goes nowhere.
        if (type != QWebEnginePage::NavigationTypeTyped) return false;
        job_->navigated = true;
        return true;
    }
    // A jump within the document itself is no new page.
    if (page_ && url.adjusted(QUrl::RemoveFragment) == page_->url().adjusted(QUrl::RemoveFragment) && url.hasFragment())
        return true;
    // Any other main-frame navigation after the first is refused and reported as a redirect, its
    // target cut to kMaxRenderLinkBytes characters.
    RenderMessage result = Result("redirect");
    result.Add("target", url.toString(QUrl::FullyEncoded).left(kMaxRenderLinkBytes).toStdString());
    Finish(std::move(result), false);
    return false;
}

// Status stays 0 until OnLoading sees an HTTP status.
RenderMessage PageRenderer::Result(const char* outcome) const {
    RenderMessage result;
    result.kind = "result";
    result.id = job_ ? job_->id : 0;
    result.Add("outcome", outcome);
    result.Add("status", std::to_string(job_ ? job_->status : 0));
    return result;
}

void PageRenderer::FinishFailure(const char* outcome, const QString& reason) {
    RenderMessage result = Result(outcome);
    result.Add("reason", Utf8(reason));
    Finish(std::move(result), false);
}

// Job and timers are cleared before done_ runs: the callback may call Render, and clearing
// afterwards would cancel the new job. keepPage leaves a loaded page in place for the next load.
void PageRenderer::Finish(RenderMessage result, bool keepPage) {
    job_.reset();
    ++serial_;
    probeTimer_.stop();
    timeLimit_.stop();
    if (!keepPage) DropPage();
    // The callback may start the next page in this slot.
    done_(std::move(result));
}

void PageRenderer::OnLoading(const QWebEngineLoadingInfo& info) {
    // Signals before the job's own navigation, or after its load succeeded, are ignored.
    if (!job_ || !job_->navigated || job_->loaded) return;
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
        // What the page before said does not count for this one.
        job_->scriptError.clear();
        return;
    }
    const bool httpStatus = info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain;
    if (httpStatus) job_->status = info.errorCode();
    if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus) {
        // A success with no HTTP status reported counts as 200.
        if (job_->status == 0) job_->status = 200;
        job_->loaded = true;
        probeTimer_.start();
        return;
    }
    // Error statuses finish as outcome "page" carrying the status, with the page kept.
    if (httpStatus && job_->status >= 400) {
        // An error status: the engine gives the page up as it would a plain fetch's.
        Finish(Result("page"), true);
        return;
    }
    if (info.status() == QWebEngineLoadingInfo::LoadStoppedStatus || info.errorCode() == -3) {
        // Aborted: what came was no document to show (a download).
        RenderMessage result = Result("other");
        result.Add("type", Utf8(job_->downloadType, 200));
        Finish(std::move(result), false);
        return;
    }
    QString reason = info.errorString();
    // Error text holding "<", or none at all, gives way to the numeric code.
    if (reason.contains(QLatin1Char('<')) || reason.isEmpty())
        reason = QStringLiteral("network error %1").arg(info.errorCode());
    FinishFailure("load-error", reason);
}

void PageRenderer::Probe() {
    // One probe at a time: a tick that finds an answer pending does nothing.
    if (!job_ || job_->probing || !page_) return;
    job_->probing = true;
    const std::uint64_t serial = serial_;
    page_->runJavaScript(QString::fromLatin1(kActivityProbe), QWebEngineScript::MainWorld,
                         [this, serial](const QVariant& value) {
                             if (serial != serial_ || !job_) return;
                             job_->probing = false;
                             const qint64 sinceRequest = job_->clock.elapsed() - job_->lastRequestMs;
                             qint64 open = 0;
                             // Idle is the shorter of the time since the last allowed request and
                             // the page's own idle figure; without a three-element answer only
                             // network time counts. Example: quietMs 500, last request 800 ms ago,
                             // page idle 300 ms: idle is 300, so probing goes on.
                             qint64 idle = sinceRequest;
                             const QVariantList answer = value.toList();
                             if (answer.size() == 3) {
                                 const QString type = answer[2].toString();
                                 // A document that is not HTML or XHTML ends as "other" with its
                                 // type.
                                 if (!IsHtmlType(type)) {
                                     RenderMessage result = Result("other");
                                     result.Add("type", Utf8(type, 200));
                                     Finish(std::move(result), false);
                                     return;
                                 }
                                 open = std::max<qint64>(0, answer[0].toLongLong());
                                 idle = std::min<qint64>(idle, std::max<qint64>(0, answer[1].toLongLong()));
                             }
                             if (open == 0 && idle >= options_.quietMs) Extract();
                         });
}

// Probing stops first, so no second extraction starts; the script gets the link count and length
// limits and runs in the application world, apart from the page's own scripts.
void PageRenderer::Extract() {
    probeTimer_.stop();
    const std::uint64_t serial = serial_;
    const QString script = QString::fromLatin1(kExtractScript)
                               .arg(static_cast<qulonglong>(kMaxRenderLinks))
                               .arg(static_cast<qulonglong>(kMaxRenderLinkBytes));
    page_->runJavaScript(script, QWebEngineScript::ApplicationWorld, [this, serial](const QVariant& value) {
        if (serial != serial_ || !job_) return;
        OnExtracted(value);
    });
}

void PageRenderer::OnExtracted(const QVariant& value) {
    const QVariantMap page = value.toMap();
    const QVariantList links = page.value(QStringLiteral("links")).toList();
    // A script error fails the job only when the page yielded no links.
    if (!job_->scriptError.isEmpty() && links.isEmpty()) {
        FinishFailure("script-error", job_->scriptError);
        return;
    }
    const QByteArray html = page.value(QStringLiteral("html")).toString().toUtf8();
    if (html.size() > options_.maxDocumentBytes) {
        FinishFailure("too-large",
                      QStringLiteral("the rendered document is larger than %1 bytes").arg(options_.maxDocumentBytes));
        return;
    }
    RenderMessage result = Result("page");
    QString url = page.value(QStringLiteral("url")).toString();
    // A reported URL that is too long or not http or https falls back to the requested one.
    if (url.size() > static_cast<qsizetype>(kMaxRenderLinkBytes) || !IsWebScheme(QUrl(url)))
        url = job_->url.toString(QUrl::FullyEncoded);
    result.Add("url", url.toStdString());
    const qint64 modified = page.value(QStringLiteral("modified")).toLongLong();
    // Example: a date 10 s from now is dropped as the browser's own; one 31 s off is kept.
    if (modified > 0 && std::llabs(modified - QDateTime::currentSecsSinceEpoch()) > kNoDateSlackSeconds)
        result.Add("modified", std::to_string(modified));
    std::size_t count = 0;
    for (const QVariant& link : links) {
        // The count includes empty and too-long links, so it limits entries looked at, not entries
        // added.
        if (++count > kMaxRenderLinks) break;
        const QString text = link.toString();
        if (!text.isEmpty() && text.size() <= static_cast<qsizetype>(kMaxRenderLinkBytes))
            result.Add("link", text.toStdString());
    }
    result.Add("document", std::string(html.constData(), static_cast<std::size_t>(html.size())));
    Finish(std::move(result), true);
}

} // namespace varnolt::render
