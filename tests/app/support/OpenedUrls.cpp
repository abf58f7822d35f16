/*
 * While it lives, registers itself as the QDesktopServices handler for http, https and file URLs;
 * open records each URL in urls instead of starting a program.
 */
#include "OpenedUrls.h"

#include <QDesktopServices>

namespace varnolt::app::test {

namespace {
const char* const kSchemes[] = {"http", "https", "file"};
}

OpenedUrls::OpenedUrls() {
    for (const char* scheme : kSchemes) QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
}

OpenedUrls::~OpenedUrls() {
    for (const char* scheme : kSchemes) QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void OpenedUrls::open(const QUrl& url) { urls << url; }

} // namespace varnolt::app::test
