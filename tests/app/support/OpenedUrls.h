#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace varnolt::app::test {

// While it lives, catches what the windows open in the desktop's programs
// (web pages, files and folders through QDesktopServices) instead of
// starting them.
class OpenedUrls : public QObject {
    Q_OBJECT

public:
    OpenedUrls();
    ~OpenedUrls() override;
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url);
};

} // namespace varnolt::app::test
