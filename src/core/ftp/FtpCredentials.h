#pragma once

#include <optional>
#include <string>

#include "model/DorvaneProject.h"
#include "platform/SecretStore.h"
#include "text/UserText.h"

namespace varnolt {

// The keyring entry of the project's FTP account: user, host (as the server
// text names it, lower-cased, without scheme) and port text.
SecretKey FtpSecretKey(const DorvaneProject& project);

enum class FtpPasswordSource { Given, ProjectFile, Keyring, Netrc };

struct ResolvedFtpPassword {
    std::string password;
    FtpPasswordSource source = FtpPasswordSource::Netrc;
    // No password found: let the client look in ~/.netrc for host and user.
    bool useNetrc() const { return source == FtpPasswordSource::Netrc; }
};

// The password to log in with: one given on purpose (standard input, the
// VARNOLT_FTP_PASSWORD variable), else the one a project file still carries,
// else the keyring's, else none (the client then reads ~/.netrc).
ResolvedFtpPassword ResolveFtpPassword(const DorvaneProject& project, SecretStore* store,
                                       const std::optional<std::string>& given);

// Where a save left the project's FTP password.
enum class SavedPassword { None, Keyring, ProjectFile };

// Saves the project so that its password lives in the keyring: when a
// keyring takes the password, the file's "FTPPassword" is written empty;
// without one the file keeps it, readable by its owner alone (*where says
// so, for the caller to tell the user). The project in memory keeps its
// password either way. False, with SaveToXML's failure text in *error, when
// the file could not be written.
bool SaveProjectWithSecrets(DorvaneProject& project, SecretStore* store, const std::string& fileName,
                            UserText* error = nullptr, SavedPassword* where = nullptr);

// Told once when a save keeps the password in the project file.
inline constexpr TextId kPasswordInFileText =
    VARNOLT_TR("FtpCredentials", "No keyring is available, so the FTP password is stored in the project file, which "
                                 "only you can read.");

} // namespace varnolt
