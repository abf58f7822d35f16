/*
 * Readies the process environment for the embedded browser and words the browser's failures.
 * PrepareEmbeddedBrowser asks BrowserSandboxMustBeOff, once per process, whether to set
 * QTWEBENGINE_DISABLE_SANDBOX, and BrowserFailureText turns the way a page process ended into a
 * translated line.
 */
#include "app/editor/EmbeddedBrowser.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <unistd.h>

namespace varnolt::app {

bool BrowserSandboxMustBeOff(bool root, const QByteArray& disableSandbox, const QByteArray& chromiumFlags) {
    // Not being root, or having the variable set, even to an empty value, means nothing needs to
    // change. isNull tells set-but-empty from unset, which is why the caller passes a null array
    // when the variable is unset.
    if (!root || !disableSandbox.isNull()) return false;
    // Flags are split on single spaces and trimmed, so only a whole "--no-sandbox" word matches;
    // for example, "--foo --no-sandbox" returns false.
    for (const QByteArray& flag : chromiumFlags.split(' '))
        if (flag.trimmed() == "--no-sandbox") return false;
    return true;
}

void PrepareEmbeddedBrowser() {
    // The static flag makes every call after the first return at once, whatever the first one
    // decided.
    static bool prepared = false;
    if (prepared) return;
    prepared = true;
    // Chromium looks at the real user; a set-user-id start counts too.
    const bool root = getuid() == 0 || geteuid() == 0;
    const QByteArray disable = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")
                                   ? qgetenv("QTWEBENGINE_DISABLE_SANDBOX")
                                   : QByteArray();
    if (!BrowserSandboxMustBeOff(root, disable, qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"))) return;
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qInfo("varnolt: running as root, so the item details window's browser runs without its sandbox");
}

QString BrowserFailureText(int status, int exitCode) {
    // QWebEnginePage::RenderProcessTerminationStatus: normal, abnormal,
    // crashed, killed.
    const char* how = status == 0   ? QT_TRANSLATE_NOOP("ItemDetailsWindow", "ended")
                      : status == 2 ? QT_TRANSLATE_NOOP("ItemDetailsWindow", "crashed")
                      : status == 3 ? QT_TRANSLATE_NOOP("ItemDetailsWindow", "was killed")
                                    : QT_TRANSLATE_NOOP("ItemDetailsWindow", "could not start or ended abnormally");
    // Both the sentence and the chosen word are translated at run time in the ItemDetailsWindow
    // context; QT_TRANSLATE_NOOP only marks the words for extraction.
    return QCoreApplication::translate("ItemDetailsWindow",
                                       "The page cannot be shown: the browser's page process %1 (exit code %2).")
        .arg(QCoreApplication::translate("ItemDetailsWindow", how))
        .arg(exitCode);
}

} // namespace varnolt::app
