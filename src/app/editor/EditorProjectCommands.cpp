// The editor's project commands: saving, opening, printing, a new project.
#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTableView>

#include "app/editor/EditorWindow.h"
#include "app/editor/ListPrinter.h"
#include "app/editor/SiteMapModel.h"
#include "app/ftp/FtpPasswords.h"
#include "app/shell/AppFolders.h"
#include "app/shell/CurrentProject.h"
#include "app/shell/Dialogs.h"
#include "app/shell/ShownText.h"
#include "app/shell/Windows.h"
#include "ftp/FtpCredentials.h"
#include "model/DateTime.h"
#include "platform/SecretStore.h"
#include "project/ProjectFile.h"

namespace varnolt::app {

namespace {
// The filters are marked for translation here and translated with tr where they are used; "|"
// parts a description from its pattern.
const char* const kProjectFilter = QT_TRANSLATE_NOOP("EditorWindow", "Sitemap Varnolt Project Files|*.vlt");
const char* const kOpenFilter = QT_TRANSLATE_NOOP("EditorWindow", "Sitemap Varnolt Projects|*.vlt");
} // namespace

// True means the caller may go on. Cancel answers false. No gives the changes up by clearing the
// changed flag. Yes saves, or asks for a file name when the project has none, and answers true
// only if that left nothing unsaved. A cancelled Save As therefore answers false.
bool EditorWindow::AskSaveChanges() {
    if (!Project().Dirty()) return true;
    const auto answer = Dialogs::Message(this, QMessageBox::Question, tr("Save Changes?"),
                                         tr("Would you like to save your changes to this project?"),
                                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel) return false;
    if (answer == QMessageBox::No) {
        Project().SetDirty(false);
        return true;
    }
    // Any other button, such as the box being closed, keeps the project as it is.
    if (answer != QMessageBox::Yes) return false;
    if (Project().ProjectFileName().empty()) {
        SaveProjectAs();
    } else {
        SaveProject();
    }
    return !Project().Dirty();
}

bool EditorWindow::SaveProject() {
    if (Project().ProjectFileName().empty()) return SaveProjectAs();
    // An empty name is passed only when the project already has a file name.
    return WriteProject(std::string());
}

bool EditorWindow::SaveProjectAs() {
    const QString path = Dialogs::SaveFile(this, tr("Save Project..."), tr(kProjectFilter), ProjectsFolder());
    if (path.isEmpty()) return false;
    // The file name becomes the project's only once the file is written.
    return WriteProject(path.toStdString());
}

bool EditorWindow::WriteProject(const std::string& fileName) {
    // An FTP password the project still carries goes to the keyring when
    // there is one, so the file does not hold it.
    const auto keyring = MakeSystemSecretStore();
    UserText error;
    SavedPassword where = SavedPassword::None;
    if (!SaveProjectWithSecrets(Project(), keyring.get(), fileName, &error, &where)) {
        // The project stays changed, so no prompt lets it go unsaved.
        Dialogs::Message(this, QMessageBox::Critical, tr("Save Error"),
                         tr("There was an error saving your project: ") + Shown(error));
        return false;
    }
    // Runs only after a successful write; `where` records where the FTP password ended up.
    TellPasswordInFileOnce(where, this);
    SetStatusText(tr("Project Last Saved at: ") + QString::fromStdString(DateTime::Now().ToText()));
    return true;
}

void EditorWindow::OpenProject() {
    const QString path = Dialogs::OpenFile(this, tr("Open Project..."), tr(kOpenFilter), ProjectsFolder());
    if (path.isEmpty()) return;
    // The wait cursor is restored before any error box, so the box does not show it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The model lets go of the old project before NewCurrentProject replaces it.
    model_->SetProject(nullptr);
    DorvaneProject& project = NewCurrentProject();
    QString failure;
    try {
        LoadFromXML(project, path.toStdString());
    } catch (const ProjectFileError& e) {
        failure = Shown(e.Text());
    }
    // Highlights belong to the previous project and are dropped.
    highlight_ = {};
    PopulateList();
    QApplication::restoreOverrideCursor();
    // The list shows what could be read; the user learns that it is not all.
    if (!failure.isEmpty())
        Dialogs::Message(this, QMessageBox::Critical, tr("Open Project Error"),
                         tr("There was an error opening your project: ") + failure);
}

void EditorWindow::PrintList() {
    QPrinter printer(QPrinter::HighResolution);
    // In the application's test mode the list is printed to a PDF even when printers exist.
    const bool havePrinter = !QPrinterInfo::availablePrinters().isEmpty() && !Dialogs::TestMode();
    if (havePrinter) {
        QPrintDialog dialog(&printer, this);
        dialog.setWindowTitle(tr("Print"));
        if (dialog.exec() != QDialog::Accepted) return;
    } else {
        // Without a printer the list goes to a PDF file.
        const QString path = Dialogs::SaveFile(this, tr("Print to PDF..."), tr("PDF Files|*.pdf"), ProjectsFolder(),
                                               QStringLiteral("Sitemap.pdf"));
        if (path.isEmpty()) return;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
    }
    QString error;
    // The rows are printed as the list shows them.
    if (!PrintListRows(*list_, printer, &error))
        Dialogs::Message(this, QMessageBox::Critical, tr("Print Error"), tr("Error Printing: ") + error);
}

void EditorWindow::NewProject() {
    if (!AskSaveChanges()) return;
    model_->SetProject(nullptr);
    // The new project replaces the current one before the menu window opens. The editor then tries
    // to close, and rebuilds its list for the new project if the close is refused.
    NewCurrentProject();
    ShowMenuWindow();
    if (!close()) PopulateList();
}

} // namespace varnolt::app
