/*
 * Sets up a private sshd for SFTP tests in a fresh /tmp folder: host and user keys, a config, an
 * authorized-keys file and a known-hosts file. It then starts sshd in the foreground as a child
 * and waits until its port accepts connections. Each step that cannot be done leaves a reason in
 * whyNot_ and no process, which is what Available() reports. The destructor stops sshd before
 * removing the folder.
 */
#include "SftpTestServer.h"

#include <pwd.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "TestPaths.h"

namespace varnolt::test {

SftpTestServer::SftpTestServer() {
    char templ[] = "/tmp/varnolt-sshd-XXXXXX";
    // The folder is made before any check, so the destructor always has one to remove.
    if (!mkdtemp(templ)) throw std::runtime_error("mkdtemp failed");
    dir_ = templ;
    if (!std::filesystem::exists("/usr/sbin/sshd")) {
        whyNot_ = "/usr/sbin/sshd is not installed";
        return;
    }
    if (geteuid() != 0) {
        whyNot_ = "sshd needs to run as root to log users in";
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories("/run/sshd", ec);
    // Both keys have empty passphrases so no prompt is needed; the user key is written in PEM
    // form.
    if (!RunQuiet({"ssh-keygen", "-q", "-t", "ecdsa", "-N", "", "-f", (dir_ / "host_key").string()}) ||
        !RunQuiet({"ssh-keygen", "-q", "-t", "ecdsa", "-m", "PEM", "-N", "", "-f", (dir_ / "user_key").string()})) {
        whyNot_ = "ssh-keygen could not make test keys";
        return;
    }
    // The user's own public key is the only authorized one, so logging in works with the private
    // key alone.
    std::filesystem::copy_file(dir_ / "user_key.pub", dir_ / "authorized_keys");
    port_ = FreeLoopbackPort();
    {
        std::ofstream conf(dir_ / "sshd_config");
        conf << "Port " << port_ << "\n"
             << "ListenAddress 127.0.0.1\n"
             << "HostKey " << (dir_ / "host_key").string() << "\n"
             << "PidFile " << (dir_ / "sshd.pid").string() << "\n"
             << "AuthorizedKeysFile " << (dir_ / "authorized_keys").string() << "\n"
             << "StrictModes no\nUsePAM no\nPasswordAuthentication no\n"
             << "KbdInteractiveAuthentication no\nPubkeyAuthentication yes\n"
             << "PermitRootLogin prohibit-password\n"
             << "Subsystem sftp internal-sftp\n";
    }
    {
        std::ifstream pub(dir_ / "host_key.pub");
        std::string type, key;
        pub >> type >> key;
        std::ofstream known(dir_ / "known_hosts");
        known << "[127.0.0.1]:" << port_ << " " << type << " " << key << "\n";
    }
    process_ = std::make_unique<FtpChildProcess>(
        std::vector<std::string>{"/usr/sbin/sshd", "-D", "-e", "-f", (dir_ / "sshd_config").string()},
        std::map<std::string, std::string>{}, (dir_ / "sshd.log").string());
    if (!WaitForPort(port_, std::chrono::seconds(10))) {
        process_.reset();
        whyNot_ = "sshd did not start listening: " + ReadFile(dir_ / "sshd.log");
    }
}

SftpTestServer::~SftpTestServer() {
    process_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void SftpTestServer::InstallUserFiles(const std::filesystem::path& home) const {
    const auto ssh = home / ".ssh";
    std::filesystem::create_directories(ssh);
    const auto overwrite = std::filesystem::copy_options::overwrite_existing;
    std::filesystem::copy_file(privateKey(), ssh / "id_ecdsa", overwrite);
    std::filesystem::copy_file(publicKey(), ssh / "id_ecdsa.pub", overwrite);
    std::filesystem::copy_file(knownHosts(), ssh / "known_hosts", overwrite);
}

std::string SftpTestServer::user() const {
    passwd* pw = getpwuid(geteuid());
    // Falls back to "root" when the effective user has no passwd entry.
    return pw ? pw->pw_name : "root";
}

} // namespace varnolt::test
