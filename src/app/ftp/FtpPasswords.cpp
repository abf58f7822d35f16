/*
 * Keeps one process-wide password store, built on first use from the system secret store unless
 * one was handed in, and routes reading, keeping and forgetting the FTP password through it,
 * warning the user when no keyring holds it.
 */
#include "app/ftp/FtpPasswords.h"

#include <QMessageBox>
#include <QObject>

#include "app/shell/Dialogs.h"
#include "app/shell/ShownText.h"
#include "ftp/FtpCredentials.h"

namespace varnolt::app {

namespace {
std::unique_ptr<SessionSecretStore>& Store() {
    static std::unique_ptr<SessionSecretStore> store;
    return store;
}
} // namespace

SessionSecretStore& FtpPasswordStore() {
    auto& store = Store();
    // Lazy creation: the first caller builds the store, and a store set earlier by
    // SetFtpPasswordStore is used as it is.
    if (!store) store = std::make_unique<SessionSecretStore>(MakeSystemSecretStore());
    return *store;
}

void SetFtpPasswordStore(std::unique_ptr<SecretStore> keyring) {
    // Replaces any earlier store, so passwords it kept are no longer reachable.
    Store() = std::make_unique<SessionSecretStore>(std::move(keyring));
}

std::string FtpPasswordFor(const DorvaneProject& project) {
    return ResolveFtpPassword(project, &FtpPasswordStore(), std::nullopt).password;
}

void KeepFtpPassword(DorvaneProject& project, const std::string& password, QWidget* parent) {
    // Clearing the project's copy first means a later save writes no password, whatever the store
    // then does.
    if (!project.FTPPassword().empty()) project.SetFTPPassword("");
    SessionSecretStore& store = FtpPasswordStore();
    const SecretKey key = FtpSecretKey(project);
    if (password.empty()) {
        store.Remove(key);
        return;
    }
    // Kept::Session means the password lives in memory only, so the user is warned.
    if (store.Keep(key, password) == SessionSecretStore::Kept::Session) {
        Dialogs::Message(parent, QMessageBox::Warning, QObject::tr("No Keyring Available!"),
                         QObject::tr("No desktop keyring is available, so the FTP password is kept only until "
                                     "the program ends. It is not written to the project file."));
    }
}

void TellPasswordInFileOnce(SavedPassword where, QWidget* parent) {
    // Static for the whole process: after the first warning, later project-file saves stay silent.
    static bool told = false;
    if (where != SavedPassword::ProjectFile || told) return;
    told = true;
    Dialogs::Message(parent, QMessageBox::Warning, QObject::tr("No Keyring Available!"), Shown(kPasswordInFileText));
}

} // namespace varnolt::app
