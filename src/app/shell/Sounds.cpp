#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QSoundEffect>
#include <QThread>
#include <QUrl>

#include "app/shell/AppFolders.h"

namespace varnolt::app {

namespace {

// On the GUI thread: one effect per file, kept for the next time; an effect
// still loading plays as soon as it is ready. A missing device only sets
// the effect's error status.
void PlayOnGuiThread(const QString& path) {
    static QHash<QString, QSoundEffect*> effects;
    QSoundEffect*& effect = effects[path];
    if (!effect) {
        effect = new QSoundEffect(QCoreApplication::instance());
        effect->setSource(QUrl::fromLocalFile(path));
    }
    if (effect->status() == QSoundEffect::Ready) {
        effect->play();
    } else if (effect->status() == QSoundEffect::Loading) {
        QObject::connect(
            effect, &QSoundEffect::statusChanged, effect,
            [effect] {
                if (effect->status() == QSoundEffect::Ready) effect->play();
            },
            Qt::SingleShotConnection);
    }
}

void PlayFile(const QString& path) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || !QFileInfo(path).isFile()) return;
    if (QThread::currentThread() == app->thread()) {
        PlayOnGuiThread(path);
    } else {
        QMetaObject::invokeMethod(
            app, [path] { PlayOnGuiThread(path); }, Qt::QueuedConnection);
    }
}

} // namespace

void PlaySound(const QString& fileName) { PlayFile(DataFile(fileName)); }

RunEnvironment WindowRunEnvironment() {
    RunEnvironment env = RunEnvironment::System();
    env.appPath = DataFolder().toStdString();
    // Runs call this on their worker thread; the sound never holds them up,
    // also when they ask to wait for its end.
    env.playWave = [](const std::string& path, bool) { PlayFile(QString::fromStdString(path)); };
    return env;
}

} // namespace varnolt::app
