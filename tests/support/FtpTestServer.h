#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FtpChildProcess.h"

namespace varnolt::test {

// A pyftpdlib server on 127.0.0.1 serving `root` to one user.
class FtpTestServer {
public:
    struct Options {
        std::string user = "tester";
        std::string password = "s3cret-pw";
        bool tls = false;                  // explicit TLS with a fresh self-signed certificate
        bool noMlsd = false;               // only LIST
        bool reverseOrder = false;         // listings in reverse name order
        std::vector<std::string> readOnly; // folders (relative) the user may only read
        std::vector<std::string> vanish;   // "ENTER:GONE" pairs
        std::filesystem::path commandLog;  // every command word, one a line
    };

    FtpTestServer(const std::filesystem::path& root, Options options);
    explicit FtpTestServer(const std::filesystem::path& root) : FtpTestServer(root, Options{}) {}
    ~FtpTestServer();

    int port() const { return port_; }
    const Options& options() const { return options_; }
    // The certificate to trust for a TLS server (it is its own CA).
    const std::filesystem::path& caFile() const { return caFile_; }

private:
    Options options_;
    std::filesystem::path certDir_;
    std::filesystem::path caFile_;
    std::unique_ptr<FtpChildProcess> process_;
    int port_ = 0;
};

} // namespace varnolt::test
