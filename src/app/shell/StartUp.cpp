/*
 * Runs the program's start and the loading of a project into the current one. StartUp sets the
 * data path that new projects read, prepares the work folders and registers the file type before
 * it reads any project. It then opens the command-line project in the editor, or falls back to the
 * menu. LoadCurrentProject holds a busy pointer while reading, and on any std::exception calls
 * NewCurrentProject again before it shows the error. A separate one-shot event filter quits the
 * application after the first top-level window has painted.
 */
#include "app/shell/StartUp.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>

#include "app/shell/AppFolders.h"
#include "app/shell/CurrentProject.h"
#include "app/shell/Dialogs.h"
#include "app/shell/ShownText.h"
#include "app/shell/Windows.h"
#include "platform/MimeRegistration.h"
#include "project/ProjectFile.h"

namespace varnolt::app {

namespace {

// Keeps the busy pointer up for its lifetime.
class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

// An application-wide event filter that fires once, on the first Paint event of a top-level
// widget.
class FirstPaintQuitter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
            // After this paint has been done.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            // Removing itself stops later paints from queuing further quits.
            qApp->removeEventFilter(this);
        }
        // Returning false lets the paint go on to the window as usual.
        return false;
    }
};

} // namespace

bool RegisterProjectFileType() {
    if (IsInstalledProgram()) return false;
    MimeRegistration registration;
    return registration.RegisterFileType("vlt", "Sitemap Varnolt Project File",
                                         DataFile(QStringLiteral("varnolt.svg")).toStdString(), "text/xml");
}

bool LoadCurrentProject(const QString& path, QWidget* parent) {
    try {
        // Because busy lives inside the try block, it is destroyed during unwinding, so the
        // pointer is restored before either handler opens its dialog.
        BusyPointer busy;
        LoadFromXML(NewCurrentProject(), path.toStdString());
        return true;
    } catch (const ProjectFileError& error) {
        NewCurrentProject();
        ShowProjectLoadError(parent, Shown(error.Text()));
        return false;
    } catch (const std::exception& error) {
        NewCurrentProject();
        ShowProjectLoadError(parent, QString::fromStdString(error.what()));
        return false;
    }
}

void ShowProjectLoadError(QWidget* parent, const QString& reason) {
    Dialogs::Message(parent, QMessageBox::Critical, QObject::tr("Project Load Error"),
                     QObject::tr("There was an error loading your project: ") + reason);
}

StartWindow StartUp(const QStringList& args) {
    // New projects take their sample template from the shipped files.
    DorvaneProject::SetAppPath(DataFolder().toStdString());
    PrepareWorkFolders();
    RegisterProjectFileType();

    // For example, args {"My", "Site.vlt"} give "My Site.vlt". No arguments give an empty path,
    // and the menu opens.
    const QString path = args.join(QLatin1Char(' '));
    if (!path.isEmpty()) {
        if (QFileInfo(path).isFile()) {
            // No window exists yet, so the error box has no parent. A failed load falls through to
            // the menu.
            if (LoadCurrentProject(path, nullptr)) {
                ShowEditorWindow();
                return StartWindow::Editor;
            }
        } else {
            Dialogs::Message(nullptr, QMessageBox::Critical, QObject::tr("Invalid Parameter"),
                             QObject::tr("Invalid command line, or file not found!"));
        }
    }
    ShowMenuWindow();
    return StartWindow::Menu;
}

// The filter is parented to qApp, so the application owns it.
void QuitWhenFirstWindowShown() { qApp->installEventFilter(new FirstPaintQuitter(qApp)); }

} // namespace varnolt::app
