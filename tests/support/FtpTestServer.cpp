#include "FtpTestServer.h"

#include <unistd.h>

#include <stdexcept>

#include "TestPaths.h"

namespace varnolt::test {

FtpTestServer::FtpTestServer(const std::filesystem::path& root, Options options) : options_(std::move(options)) {
    std::vector<std::string> argv = {
        "/usr/bin/python3", (ToolsDir() / "ftp_server.py").string(), "--root", root.string(), "--user", options_.user};
    if (options_.tls) {
        char templ[] = "/tmp/varnolt-ftpcert-XXXXXX";
        if (!mkdtemp(templ)) throw std::runtime_error("mkdtemp failed");
        certDir_ = templ;
        auto cert = certDir_ / "cert.pem";
        auto key = certDir_ / "key.pem";
        if (!RunQuiet({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                       "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key.string(), "-out",
                       cert.string()}))
            throw std::runtime_error("openssl could not make a test certificate");
        caFile_ = cert;
        argv.insert(argv.end(), {"--tls", cert.string(), key.string()});
    }
    if (options_.noMlsd) argv.push_back("--no-mlsd");
    if (options_.reverseOrder) argv.insert(argv.end(), {"--order", "reverse"});
    for (auto& r : options_.readOnly) argv.insert(argv.end(), {"--readonly", r});
    for (auto& v : options_.vanish) argv.insert(argv.end(), {"--vanish", v});
    if (!options_.commandLog.empty()) argv.insert(argv.end(), {"--command-log", options_.commandLog.string()});
    process_ = std::make_unique<FtpChildProcess>(
        argv, std::map<std::string, std::string>{{"FTP_TEST_PASSWORD", options_.password}});
    std::string line = process_->ReadLine(std::chrono::seconds(20));
    // rfind at position 0 matches only a prefix, so "PORT 2121" gives port 2121 from the text
    // after the five-character prefix.
    if (line.rfind("PORT ", 0) != 0) throw std::runtime_error("unexpected server output: " + line);
    port_ = std::stoi(line.substr(5));
}

FtpTestServer::~FtpTestServer() {
    // The server is stopped before its certificate folder is deleted.
    process_.reset();
    if (!certDir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(certDir_, ec);
    }
}

} // namespace varnolt::test
