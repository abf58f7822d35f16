#include "shell/AppFolders.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

#include "platform/AppPaths.h"

namespace varnolt::app {

namespace {
QString Beside(const QString& name) { return QDir(QString::fromStdString(GetAppPath())).filePath(name); }
} // namespace

QString ProjectsFolder() { return Beside(QStringLiteral("Projects")); }
QString StaticTemplatesFolder() { return Beside(QStringLiteral("StaticTemplates")); }
QString OutputFolder() { return Beside(QStringLiteral("Output")); }
QString DataFolder() { return QString::fromStdString(GetAppPath()); }
QString DataFile(const QString& name) { return QDir(DataFolder()).filePath(name); }

RunEnvironment WindowRunEnvironment() {
    RunEnvironment env = RunEnvironment::System();
    env.appPath = DataFolder().toStdString();
    return env;
}

void PlaySound(const QString&) {}

void OpenUserGuide(const QString& page) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(DataFile(QStringLiteral("help/") +
                                                           (page.isEmpty() ? QStringLiteral("index.html") : page))));
}

void OpenQuickStart() { OpenUserGuide(QStringLiteral("quickstart.html")); }

} // namespace varnolt::app
