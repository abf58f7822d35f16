#pragma once

#include <CLI/CLI.hpp>

#include <optional>
#include <string>

#include "model/DorvaneProject.h"
#include "net/FtpClient.h"
#include "platform/SecretStore.h"

namespace varnolt::cli {

// Connection options shared by the FTP commands. The password is never an
// option value: it comes from standard input (--password-stdin), the
// VARNOLT_FTP_PASSWORD variable, the project file, the keyring or ~/.netrc.
struct FtpConnectionOptions {
    bool passwordStdin = false;
    std::string caFile;
    std::string sshKey;
    std::string sshPublicKey;
    std::string knownHosts;
    std::string netrcFile;

    void AddTo(CLI::App* cmd);

    // Reads the given password (stdin or environment) when asked for; the
    // client settings, and the password to log in with in *password.
    // False (with a message on stderr) when standard input gave nothing.
    bool Prepare(const DorvaneProject& project, SecretStore* store, FtpClient& ftp, std::string* password) const;
};

} // namespace varnolt::cli
