#pragma once

#include <QByteArray>
#include <QString>

namespace varnolt::app {

// The item details window's embedded browser (Qt WebEngine, Chromium
// inside) refuses to start as root with its sandbox on: it ends the whole
// process, unsaved project included. As root the program therefore starts
// it without the sandbox, unless the environment has already switched the
// sandbox off (QTWEBENGINE_DISABLE_SANDBOX set, or "--no-sandbox" among
// QTWEBENGINE_CHROMIUM_FLAGS).
bool BrowserSandboxMustBeOff(bool root, const QByteArray& disableSandbox, const QByteArray& chromiumFlags);

// Readies the process for its first browser: as root, switches the sandbox
// off and says so once on standard error. Call before the first browser
// is made; later calls do nothing.
void PrepareEmbeddedBrowser();

// The line the details window shows instead of the page when the browser's
// page process could not start or ended: `status` is how it ended
// (QWebEnginePage::RenderProcessTerminationStatus), `exitCode` its code.
QString BrowserFailureText(int status, int exitCode);

} // namespace varnolt::app
