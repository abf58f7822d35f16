/*
 * Decides where the program keeps its working folders and where it finds its shipped files. The
 * chosen working folder is cached in a function-local static; WorkFolder prepares it on first use
 * when PrepareWorkFolders has not run yet, and the three folder getters build their paths from it.
 * A program counts as installed when the platform's data path differs from its own folder.
 */
#include "app/shell/AppFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/AppPaths.h"
#include "platform/MimeRegistration.h"

namespace varnolt::app {

namespace {

const QStringList& WorkFolderNames() {
    static const QStringList names{QStringLiteral("Projects"), QStringLiteral("StaticTemplates"),
                                   QStringLiteral("Output")};
    return names;
}

QString ProgramFolder() { return QDir::cleanPath(QString::fromStdString(GetAppPath())); }

// Makes the working folders in `base`; true when all of them are folders
// this user can write to.
bool MakeWorkFolders(const QString& base) {
    // usable stays false once any folder fails, but the remaining folders are still created.
    bool usable = true;
    for (const QString& name : WorkFolderNames()) {
        const QString folder = QDir(base).filePath(name);
        QDir().mkpath(folder);
        const QFileInfo info(folder);
        usable = usable && info.isDir() && info.isWritable();
    }
    return usable;
}

QString& ChosenWorkFolder() {
    static QString folder;
    return folder;
}

QString WorkFolder() {
    // An empty cache means no folder has been chosen yet, so the folders are prepared now.
    if (ChosenWorkFolder().isEmpty()) PrepareWorkFolders();
    return ChosenWorkFolder();
}

QString UserDataHome() {
    const QString home = QString::fromStdString(XdgDataHome());
    // When XdgDataHome gives nothing, ~/.local/share under the home folder is used.
    return home.isEmpty() ? QDir::home().filePath(QStringLiteral(".local/share")) : home;
}

} // namespace

QString ChooseWorkFolder(const QString& programFolder, bool installed, const QString& dataHome) {
    // For a program that is not installed, MakeWorkFolders already creates the folders beside it
    // when it tests whether they are usable.
    if (!installed && MakeWorkFolders(programFolder)) return QDir::cleanPath(programFolder);
    return QDir(dataHome).filePath(QStringLiteral("varnolt"));
}

void PrepareWorkFolders() {
    const QString folder = ChooseWorkFolder(ProgramFolder(), IsInstalledProgram(), UserDataHome());
    // Creating them again changes nothing when they already exist; for the data-home choice this
    // is where they are first made. The result is not checked.
    MakeWorkFolders(folder);
    ChosenWorkFolder() = folder;

    // A template folder of the user's own starts with the sample in it.
    const QString sample = QStringLiteral("StaticTemplates/SampleTemplate.html");
    const QString shipped = DataFile(sample);
    const QString copy = QDir(folder).filePath(sample);
    // Comparing absolute paths skips the copy when the working template folder is the shipped one
    // itself, and an existing copy is never overwritten.
    if (QFileInfo(copy).absoluteFilePath() != QFileInfo(shipped).absoluteFilePath() && !QFileInfo::exists(copy)) {
        QFile::copy(shipped, copy);
    }
}

QString ProjectsFolder() { return QDir(WorkFolder()).filePath(QStringLiteral("Projects")); }
QString StaticTemplatesFolder() { return QDir(WorkFolder()).filePath(QStringLiteral("StaticTemplates")); }
QString OutputFolder() { return QDir(WorkFolder()).filePath(QStringLiteral("Output")); }
QString DataFolder() {
    const QString chosen = qEnvironmentVariable("VARNOLT_DATA_DIR");
    // VARNOLT_DATA_DIR, when set and not empty, takes the place of the platform's data path.
    return QDir::cleanPath(chosen.isEmpty() ? QString::fromStdString(GetDataPath()) : chosen);
}
QString DataFile(const QString& name) { return QDir(DataFolder()).filePath(name); }
// Only the platform's data path is compared, so VARNOLT_DATA_DIR does not change whether the
// program counts as installed.
bool IsInstalledProgram() { return QDir::cleanPath(QString::fromStdString(GetDataPath())) != ProgramFolder(); }

} // namespace varnolt::app
