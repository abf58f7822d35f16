/*
 * Implements ScreenshotWriter, which renders a widget into a PNG inside a folder created at
 * construction and counts saved and failed files. TakeAllScreenshots switches the dialog helpers
 * to test mode and runs each subsystem's screenshot function in a fixed order with one shared
 * writer.
 */
#include "app/screenshots/Screenshots.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

#include "app/shell/Dialogs.h"

namespace varnolt::app {

ScreenshotWriter::ScreenshotWriter(QString folder) : folder_(std::move(folder)) { QDir().mkpath(folder_); }

bool ScreenshotWriter::Grab(QWidget* window, const QString& name) {
    if (!window->isVisible()) window->show();
    window->raise();
    // The second round handles events posted while the first ran (layout and paint after show and
    // raise), so the grab sees a finished window.
    QApplication::processEvents();
    QApplication::processEvents();
    const bool saved = window->grab().save(QDir(folder_).filePath(name + QStringLiteral(".png")));
    saved ? ++written_ : ++failed_;
    return saved;
}

int TakeAllScreenshots(const QString& folder) {
    // Nothing may wait for a user here: unanswered boxes take their default.
    Dialogs::SetTestMode(true);
    ScreenshotWriter writer(folder);
    TakeShellScreenshots(writer);
    TakeCollectScreenshots(writer);
    TakeEditorScreenshots(writer);
    TakeGenerateScreenshots(writer);
    TakeFtpScreenshots(writer);
    // Only failures are returned, so zero means every file was written.
    return writer.Failed();
}

} // namespace varnolt::app
