/*
 * Saves the current project and runs the save prompt that comes before a window closes.
 * SaveCurrentProject uses the project's own file name, or asks for one in the Projects folder when
 * there is none. It writes the project and its password through the system secret store and shows
 * a dialog if the save fails. QuerySave asks about a dirty project and calls it, then judges the
 * outcome by the project's dirty flag.
 */
#include "app/collect/ProjectSave.h"

#include <QDir>
#include <QMessageBox>
#include <QObject>

#include <string>

#include "app/ftp/FtpPasswords.h"
#include "app/shell/AppFolders.h"
#include "app/shell/CurrentProject.h"
#include "app/shell/Dialogs.h"
#include "app/shell/ShownText.h"
#include "ftp/FtpCredentials.h"
#include "platform/SecretStore.h"

namespace varnolt::app {

bool SaveCurrentProject(QWidget* owner) {
    DorvaneProject& project = CurrentProject();
    std::string fileName = project.ProjectFileName();
    if (fileName.empty()) {
        // The Projects folder is created first, so the save dialog can open there even when the
        // folder does not exist yet.
        QDir().mkpath(ProjectsFolder());
        const QString chosen =
            Dialogs::SaveFile(owner, QObject::tr("Save Project..."),
                              QStringLiteral("Sitemap Varnolt Project Files|*.vlt"), ProjectsFolder());
        if (chosen.isEmpty()) return false;
        fileName = chosen.toStdString();
    }
    const auto store = MakeSystemSecretStore();
    UserText error;
    SavedPassword where = SavedPassword::None;
    // The save fills `where`, which is passed on only after a successful save.
    if (!SaveProjectWithSecrets(project, store.get(), fileName, &error, &where)) {
        Dialogs::Message(owner, QMessageBox::Critical, QObject::tr("Save Error!"),
                         QObject::tr("There was an error saving your project: ") + Shown(error));
        return false;
    }
    TellPasswordInFileOnce(where, owner);
    return true;
}

bool QuerySave(QWidget* owner, const std::function<void()>& saveSettings) {
    DorvaneProject& project = CurrentProject();
    if (!project.Dirty()) return true;
    const auto answer = Dialogs::Message(owner, QMessageBox::Question, QObject::tr("Save Changes?"),
                                         QObject::tr("Would you like to save your changes to this project?"),
                                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::No) {
        // Choosing No marks the project clean, so the changes are dropped on purpose and later
        // close checks pass without asking again.
        project.SetDirty(false);
        return true;
    }
    // Any answer other than Yes or No, such as Cancel or closing the box, keeps the window open.
    if (answer != QMessageBox::Yes) return false;
    // The window's settings are copied into the project before saving, so they are written with
    // it.
    if (saveSettings) saveSettings();
    SaveCurrentProject(owner);
    // The return value of SaveCurrentProject is ignored here. A cancelled or failed save leaves
    // Dirty set, so the window stays open.
    return !project.Dirty();
}

} // namespace varnolt::app
