#pragma once

#include <memory>
#include <string>

#include "ftp/FtpCredentials.h"
#include "model/DorvaneProject.h"
#include "platform/SessionSecretStore.h"

class QWidget;

namespace varnolt::app {

// Where the desktop program keeps FTP passwords: the desktop keyring, or,
// in a session without one, memory until the program ends. Project files
// never carry a password the program was given.
SessionSecretStore& FtpPasswordStore();
// Replaces the store (tests hand in a memory keyring).
void SetFtpPasswordStore(std::unique_ptr<SecretStore> keyring);

// The password of the project's FTP account: one an older project file
// still carries, else the one kept for this account, else empty.
std::string FtpPasswordFor(const DorvaneProject& project);

// Keeps the password for the project's FTP account (as the project now
// names it) and clears the project's own copy, so that saving the project
// writes none. An empty password forgets the kept one. Without a keyring
// the user is told that the password lasts for this session only.
void KeepFtpPassword(DorvaneProject& project, const std::string& password, QWidget* parent);

// After a save: when it kept the FTP password in the project file (no
// keyring), tells the user so, once per session.
void TellPasswordInFileOnce(SavedPassword where, QWidget* parent);

} // namespace varnolt::app
