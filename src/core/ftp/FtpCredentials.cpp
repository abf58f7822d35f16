/*
 * Finds the FTP password to log in with and saves projects so the password goes to a keyring when
 * one takes it. Lookup and store both use FtpSecretKey, so a saved entry is found again.
 */
#include "ftp/FtpCredentials.h"

#include "net/FtpClient.h"
#include "platform/SecretMemory.h"
#include "project/ProjectFile.h"
#include "text/Case.h"

namespace varnolt {

SecretKey FtpSecretKey(const DorvaneProject& project) {
    std::string host;
    // An unparsable server text throws FtpError; the raw text is then used so a key can still be
    // formed.
    try {
        host = AsciiLower(ParseFtpServer(project.FTPHost()).host);
    } catch (const FtpError&) {
        host = project.FTPHost();
    }
    return {project.FTPUser(), host, project.FTPPort()};
}

ResolvedFtpPassword ResolveFtpPassword(const DorvaneProject& project, SecretStore* store,
                                       const std::optional<std::string>& given) {
    ResolvedFtpPassword resolved{"", FtpPasswordSource::Netrc};
    if (given) {
        resolved = {*given, FtpPasswordSource::Given};
    } else if (!project.FTPPassword().empty()) {
        resolved = {project.FTPPassword(), FtpPasswordSource::ProjectFile};
    } else if (store && store->Available()) {
        if (auto pw = store->Lookup(FtpSecretKey(project))) {
            resolved = {*pw, FtpPasswordSource::Keyring};
            // The keyring's copy is wiped once it has been copied into the result.
            WipeSecret(*pw);
        }
    }
    if (!resolved.password.empty()) KeepSecretsOutOfCoreDumps();
    return resolved;
}

bool SaveProjectWithSecrets(DorvaneProject& project, SecretStore* store, const std::string& fileName, UserText* error,
                            SavedPassword* where) {
    std::string password = project.FTPPassword();
    const bool moved =
        !password.empty() && store && store->Available() && store->Store(FtpSecretKey(project), password);
    // The dirty state is taken before the temporary clearing. It is restored if the save fails,
    // and cleared if it succeeds.
    const bool dirtyBefore = project.Dirty();
    if (moved) project.SetFTPPassword("");
    bool ok = false;
    try {
        ok = SaveToXML(project, fileName);
    } catch (const ProjectFileError& e) {
        if (error) *error = e.Text();
    }
    // The password is put back even when SaveToXML threw, so memory keeps it either way.
    if (moved) project.SetFTPPassword(password);
    project.SetDirty(ok ? false : dirtyBefore);
    if (where)
        *where = password.empty() ? SavedPassword::None : moved ? SavedPassword::Keyring : SavedPassword::ProjectFile;
    WipeSecret(password);
    return ok;
}

} // namespace varnolt
