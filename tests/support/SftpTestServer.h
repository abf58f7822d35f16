#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "FtpChildProcess.h"

namespace varnolt::test {

// OpenSSH's sshd on 127.0.0.1 with its own host key, config and one user key
// (for the user running the tests), run as a non-daemon child. Available()
// is false when sshd cannot run here; tests then skip with the reason.
class SftpTestServer {
public:
    SftpTestServer();
    ~SftpTestServer();

    bool Available() const { return process_ != nullptr; }
    const std::string& whyNot() const { return whyNot_; }
    int port() const { return port_; }
    // The listening sshd; each connection's processes run below it.
    pid_t pid() const { return process_ ? process_->pid() : -1; }
    std::string user() const;
    std::filesystem::path privateKey() const { return dir_ / "user_key"; }
    std::filesystem::path publicKey() const { return dir_ / "user_key.pub"; }
    // A known-hosts file that names this server's host key.
    std::filesystem::path knownHosts() const { return dir_ / "known_hosts"; }
    // Gives `home` the user key as .ssh/id_ecdsa (with its .pub) and the
    // known-hosts file as .ssh/known_hosts, as a user's own home has them.
    void InstallUserFiles(const std::filesystem::path& home) const;

private:
    std::filesystem::path dir_;
    std::unique_ptr<FtpChildProcess> process_;
    int port_ = 0;
    std::string whyNot_;
};

} // namespace varnolt::test
