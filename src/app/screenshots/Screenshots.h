#pragma once

#include <QString>

class QWidget;

namespace varnolt::app {

// Renders windows to PNG files for `varnolt --screenshots DIR`.
class ScreenshotWriter {
public:
    explicit ScreenshotWriter(QString folder);

    // Shows the window (when hidden), lets it lay out and paint, and saves
    // it as FOLDER/<name>.png. False when the file could not be written.
    bool Grab(QWidget* window, const QString& name);
    const QString& Folder() const { return folder_; }
    int Written() const { return written_; }
    int Failed() const { return failed_; }

private:
    QString folder_;
    int written_ = 0;
    int failed_ = 0;
};

// Each subsystem renders its own windows in representative states; each
// function lives in its subsystem's folder.
void TakeShellScreenshots(ScreenshotWriter& writer);
void TakeCollectScreenshots(ScreenshotWriter& writer);
void TakeEditorScreenshots(ScreenshotWriter& writer);
void TakeGenerateScreenshots(ScreenshotWriter& writer);
void TakeFtpScreenshots(ScreenshotWriter& writer);

// All of them; the number of files that could not be written.
int TakeAllScreenshots(const QString& folder);

} // namespace varnolt::app
