#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace varnolt::test {

// A real nginx (/usr/sbin/nginx) serving a folder on 127.0.0.1 at a free
// port, for tests of HTTP code. Everything it writes (config, pid, logs,
// temp folders) lives in its own temporary prefix folder, removed with it.
// The constructor returns once the port accepts connections (bounded wait)
// and throws std::runtime_error when nginx cannot be started; the
// destructor stops nginx.
//
//   NginxServer::Options o;
//   o.root = fixtureFolder;
//   o.serverConfig = "location = /old { return 301 /new.html; }";
//   NginxServer web(o);
//   fetch(web.URL("/index.html"));
//   web.RequestedPaths();  // what was asked for, from the access log
class NginxServer {
public:
    struct Options {
        std::filesystem::path root; // document root (must exist)
        // Directives placed inside the server { } block: location blocks,
        // "return 301 ...", "add_header ...", "gzip on; gzip_types ...".
        std::string serverConfig;
        // Directives placed inside the http { } block, before the server.
        std::string httpConfig;
        // When both are set the server speaks HTTPS with this PEM
        // certificate and key (see MakeSelfSignedCertificate).
        std::filesystem::path tlsCertificate;
        std::filesystem::path tlsKey;
    };

    // Writes a self-signed certificate for 127.0.0.1 and its key into
    // folder (openssl command line tool); returns false when that failed.
    static bool MakeSelfSignedCertificate(const std::filesystem::path& folder, std::filesystem::path& certificate,
                                          std::filesystem::path& key);

    explicit NginxServer(Options options);
    ~NginxServer();
    NginxServer(const NginxServer&) = delete;
    NginxServer& operator=(const NginxServer&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:<port>" (https with TLS) followed by path (which starts with "/").
    std::string URL(const std::string& path = "/") const;
    // "<host>:<port>:127.0.0.1", a libcurl resolve entry that sends host to
    // this server.
    std::string ResolveEntry(const std::string& host) const;

    // One line per finished request, in order: "<method> <uri> <protocol> <status> <user-agent>".
    // nginx writes a line just after the answer went out, so a client may
    // look before it is there: atLeast waits (bounded, 10 s) for that many lines.
    std::vector<std::string> AccessLog(std::size_t atLeast = 0) const;
    // Just the request URIs (path and query) of AccessLog(atLeast).
    std::vector<std::string> RequestedPaths(std::size_t atLeast = 0) const;
    // The prefix folder with nginx.conf, error.log and access.log.
    const std::filesystem::path& Prefix() const { return prefix_; }

private:
    bool TryStart(const Options& options, int port, std::string& error);
    void Stop();

    std::filesystem::path prefix_;
    int pid_ = -1;
    int port_ = 0;
    bool tls_ = false;
};

} // namespace varnolt::test
