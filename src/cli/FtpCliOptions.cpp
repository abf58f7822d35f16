/*
 * Registers the FTP connection options on a command and, before a transfer, turns them into the
 * client's settings and a log-in password. Prepare takes a password from standard input first, or
 * else a non-empty VARNOLT_FTP_PASSWORD, and hands it to ResolveFtpPassword along with the project
 * and secret store. The resolved result decides both the password used and whether netrc is used;
 * the file options are copied into the client settings as given.
 */
#include "FtpCliOptions.h"

#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "ftp/FtpCredentials.h"

namespace varnolt::cli {
void FtpConnectionOptions::AddTo(CLI::App* cmd) {
    cmd->add_flag("--password-stdin", passwordStdin, "Read the FTP password from the first line of standard input");
    cmd->add_option("--ca-file", caFile, "CA certificates to trust for ftps:// (also VARNOLT_CA_FILE)");
    cmd->add_option("--ssh-key", sshKey,
                    "Private key file for sftp:// log-in (default ~/.ssh/id_rsa, id_ecdsa or id_ed25519)");
    cmd->add_option("--ssh-public-key", sshPublicKey, "Public key file belonging to --ssh-key");
    cmd->add_option("--known-hosts", knownHosts,
                    "Known-hosts file for sftp:// (default VARNOLT_SSH_KNOWN_HOSTS, ~/.ssh/known_hosts)");
    cmd->add_option("--netrc-file", netrcFile, "netrc file to read the password from (default ~/.netrc)");
}

bool FtpConnectionOptions::Prepare(const DorvaneProject& project, SecretStore* store, FtpClient& ftp,
                                   std::string* password) const {
    // Stays nullopt when neither standard input nor the environment supplied a password, so
    // ResolveFtpPassword gets no given password.
    std::optional<std::string> given;
    if (passwordStdin) {
        std::string line;
        // Typed at a terminal: ask, and keep it off the screen.
        termios saved{};
        // Echo is turned off only when stdin is a terminal whose attributes could be read; piped
        // input is read as it is, with no prompt.
        const bool terminal = isatty(STDIN_FILENO) == 1 && tcgetattr(STDIN_FILENO, &saved) == 0;
        if (terminal) {
            termios quiet = saved;
            quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
            std::cerr << "FTP password: " << std::flush;
        }
        const bool got = static_cast<bool>(std::getline(std::cin, line));
        if (terminal) {
            // Restored before the read's result is checked, so a failed or ended read still leaves
            // the terminal echoing.
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
            std::cerr << '\n';
        }
        if (!got) {
            std::cerr << "No password on standard input\n";
            return false;
        }
        // Drops the CR of a CRLF line end, so a password piped from a file with Windows line ends
        // has no trailing carriage return.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        given = line;
    } else if (const char* env = std::getenv("VARNOLT_FTP_PASSWORD"); env && *env) {
        given = std::string(env);
    }
    ResolvedFtpPassword resolved = ResolveFtpPassword(project, store, given);
    *password = resolved.password;
    auto& s = ftp.settings();
    s.caFile = caFile;
    s.sshPrivateKeyFile = sshKey;
    s.sshPublicKeyFile = sshPublicKey;
    s.sshKnownHostsFile = knownHosts;
    s.useNetrc = resolved.useNetrc();
    s.netrcFile = netrcFile;
    return true;
}

} // namespace varnolt::cli
