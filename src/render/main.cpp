// varnolt-render: renders web pages with their scripts run, for the engine
// that started it (protocol: net/RenderProtocol.h). No display is needed.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QByteArray>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "RenderService.h"

// In the sanitizer builds of the tests: the browser engine that runs inside
// this program frees some objects through a base class of another size,
// which is Chromium's to mend, not a fault of ours to stop on. (Options in
// ASAN_OPTIONS still win.)
extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options() {
    return "new_delete_type_mismatch=0";
}

namespace {

// Chromium switches: no traffic of the browser's own (updates, sync,
// background requests), no QUIC, and pages that are never held back as
// background tabs are.
constexpr const char* kBrowserFlags =
    "--disable-background-networking --disable-component-update --disable-sync --disable-quic --no-first-run "
    "--disable-background-timer-throttling --disable-renderer-backgrounding "
    "--disable-backgrounding-occluded-windows --disable-breakpad --log-level=3";

// The browser's start-up chatter (graphics set-up, sandbox, runtime
// folder) would land on the standard error of the program that started the
// renderer; only real trouble is passed on.
void KeepQuiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "varnolt-render: %s\n", message.toLocal8Bit().constData());
}

int Usage(const char* why) {
    std::fprintf(stderr,
                 "varnolt-render: %s\n"
                 "usage: varnolt-render [--pages N] [--quiet-ms N] [--timeout-ms N] [--user-agent TEXT] "
                 "[--max-document-bytes N]\n"
                 "Started by varnolt and varnolt-cli, which talk to it over its standard input and output.\n",
                 why);
    return 2;
}

bool Number(const char* text, long long min, long long max, long long& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(text, &end, 10);
    return errno == 0 && end != text && *end == '\0' && value >= min && value <= max;
}

} // namespace

int main(int argc, char** argv) {
    using varnolt::render::RenderOptions;
    RenderOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (i + 1 >= argc) return Usage(("missing value for " + name).c_str());
        const char* value = argv[++i];
        long long number = 0;
        if (name == "--pages" && Number(value, 1, varnolt::kMaxRenderPages, number)) {
            options.pages = static_cast<int>(number);
        } else if (name == "--quiet-ms" && Number(value, 1, 600000, number)) {
            options.quietMs = static_cast<int>(number);
        } else if (name == "--timeout-ms" && Number(value, 1, 3600000, number)) {
            options.timeoutMs = static_cast<int>(number);
        } else if (name == "--max-document-bytes" &&
                   Number(value, 1, static_cast<long long>(varnolt::kMaxRenderFieldBytes), number)) {
            options.maxDocumentBytes = number;
        } else if (name == "--user-agent") {
            options.userAgent = QString::fromUtf8(value);
        } else {
            return Usage(("unknown option or value: " + name + " " + value).c_str());
        }
    }

    // The conversation moves off standard input and output (and out of reach
    // of the browser's processes), so nothing written there can break it.
    const int channel = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 3);
    if (channel < 0) return Usage("no standard input to talk over");
    const int nothing = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (nothing >= 0) dup2(nothing, STDIN_FILENO);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    signal(SIGPIPE, SIG_IGN);

    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
    if (qEnvironmentVariableIsEmpty("VARNOLT_RENDER_DEBUG")) qInstallMessageHandler(KeepQuiet);
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.isEmpty()) flags += ' ';
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags + kBrowserFlags);
    // Chromium's sandbox refuses to run as root.
    if (geteuid() == 0 && qgetenv("QTWEBENGINE_DISABLE_SANDBOX") != "1") {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        std::fprintf(stderr, "varnolt-render: running as root, so the browser's sandbox is off\n");
    }

    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("varnolt-render"));
    varnolt::render::RenderService service(channel, options);
    service.Start();
    return QApplication::exec();
}
