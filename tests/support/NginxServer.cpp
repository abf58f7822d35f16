/*
 * Runs nginx in the foreground as a single process under a fresh temporary prefix that holds the
 * generated config, logs, pid file and temp folders. The constructor tries up to five free ports
 * through TryStart. TryStart writes the config, spawns nginx and waits until the port accepts
 * connections or the process exits. If every attempt fails, the constructor removes the prefix and
 * throws with the last error. AccessLog and RequestedPaths read an access log whose second word is
 * the request URI.
 */
#include "NginxServer.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "PortUtil.h"
#include "TestPaths.h"

extern char** environ;

namespace varnolt::test {

namespace {

std::filesystem::path MakePrefix() {
    std::string templ = (std::filesystem::temp_directory_path() / "varnolt-nginx-XXXXXX").string();
    if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
    return templ;
}

// httpConfig and serverConfig are pasted verbatim into the http and server blocks. A non-empty
// tlsCertificate switches the listener to ssl and also needs tlsKey.
std::string Config(const std::filesystem::path& prefix, const NginxServer::Options& o, int port) {
    const std::string p = prefix.string();
    std::ostringstream c;
    c << "daemon off;\n"
         "master_process off;\n"
         "worker_processes 1;\n"
      << "pid " << p << "/nginx.pid;\n"
      << "error_log " << p << "/error.log warn;\n"
      << "events { worker_connections 256; }\n"
         "http {\n"
         "  include /etc/nginx/mime.types;\n"
         "  default_type application/octet-stream;\n"
         "  log_format varnolt '$request_method $request_uri $server_protocol $status $http_user_agent';\n"
      << "  access_log " << p << "/access.log varnolt;\n"
      << "  client_body_temp_path " << p << "/tmp/body;\n"
      << "  proxy_temp_path " << p << "/tmp/proxy;\n"
      << "  fastcgi_temp_path " << p << "/tmp/fastcgi;\n"
      << "  uwsgi_temp_path " << p << "/tmp/uwsgi;\n"
      << "  scgi_temp_path " << p << "/tmp/scgi;\n"
      << "  keepalive_timeout 30;\n"
      << o.httpConfig << "\n"
      << "  server {\n"
      << "    listen 127.0.0.1:" << port << (o.tlsCertificate.empty() ? "" : " ssl") << ";\n";
    if (!o.tlsCertificate.empty())
        c << "    ssl_certificate " << std::filesystem::absolute(o.tlsCertificate).string() << ";\n"
          << "    ssl_certificate_key " << std::filesystem::absolute(o.tlsKey).string() << ";\n";
    c << "    server_name _;\n"
      << "    root " << std::filesystem::absolute(o.root).string() << ";\n"
      << o.serverConfig << "\n"
      << "  }\n"
         "}\n";
    return c.str();
}

} // namespace

bool NginxServer::MakeSelfSignedCertificate(const std::filesystem::path& folder, std::filesystem::path& certificate,
                                            std::filesystem::path& key) {
    certificate = folder / "cert.pem";
    key = folder / "key.pem";
    // Only our own temporary paths go into the command line.
    std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
                          "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
                          key.string() + "' -out '" + certificate.string() + "' >/dev/null 2>&1";
    // Success needs both a zero status from the shell and the certificate file on disk.
    return std::system(command.c_str()) == 0 && std::filesystem::exists(certificate);
}

NginxServer::NginxServer(Options options) : prefix_(MakePrefix()), tls_(!options.tlsCertificate.empty()) {
    std::filesystem::create_directories(prefix_ / "tmp");
    std::string error;
    // A port found free can be taken before nginx binds it, so a failed start is retried on a new
    // port.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (TryStart(options, FindFreePort(), error)) return;
    }
    std::error_code ec;
    std::filesystem::remove_all(prefix_, ec);
    throw std::runtime_error("nginx did not start: " + error);
}

NginxServer::~NginxServer() {
    Stop();
    std::error_code ec;
    std::filesystem::remove_all(prefix_, ec);
}

bool NginxServer::TryStart(const Options& options, int port, std::string& error) {
    const std::filesystem::path conf = prefix_ / "nginx.conf";
    WriteFile(conf, Config(prefix_, options, port));
    // Removing the previous log keeps an earlier attempt's messages out of this attempt's error
    // text.
    std::filesystem::remove(prefix_ / "error.log");

    const std::string prefixArg = prefix_.string() + "/";
    const std::string confArg = conf.string();
    const std::string errArg = (prefix_ / "error.log").string();
    std::vector<std::string> args = {"/usr/sbin/nginx", "-p", prefixArg, "-c", confArg, "-e", errArg};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        error = "cannot run /usr/sbin/nginx";
        return false;
    }
    // pid_ and port_ are set before waiting so Stop can end this process if the port never opens.
    pid_ = pid;
    port_ = port;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // If nginx has already exited, for example over a taken port or a bad config, its error
        // log becomes the error text and the caller tries again.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            error = ReadFile(prefix_ / "error.log");
            return false;
        }
        if (WaitForPort(port_, std::chrono::milliseconds(50))) return true;
    }
    error = "port " + std::to_string(port_) + " never opened";
    Stop();
    return false;
}

void NginxServer::Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // waitpid returns 0 while the child runs; any other result ends the wait.
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    pid_ = -1;
}

std::string NginxServer::URL(const std::string& path) const {
    return (tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_) + path;
}

std::string NginxServer::ResolveEntry(const std::string& host) const {
    return host + ":" + std::to_string(port_) + ":127.0.0.1";
}

// Rereads the log every 5 ms until it has atLeast lines or ten seconds pass, then returns what it
// has, which may be fewer.
std::vector<std::string> NginxServer::AccessLog(std::size_t atLeast) const {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (true) {
        // Only whole lines: a last line without its line end is still being written.
        std::string all = ReadFile(prefix_ / "access.log");
        std::vector<std::string> lines;
        std::size_t pos = 0;
        for (std::size_t end; (end = all.find('\n', pos)) != std::string::npos; pos = end + 1)
            if (end > pos) lines.push_back(all.substr(pos, end - pos));
        if (lines.size() >= atLeast || std::chrono::steady_clock::now() >= deadline) return lines;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::vector<std::string> NginxServer::RequestedPaths(std::size_t atLeast) const {
    std::vector<std::string> paths;
    for (const std::string& line : AccessLog(atLeast)) {
        std::istringstream words(line);
        std::string method, uri;
        // The log format puts $request_uri second, so "GET /a/b.txt HTTP/1.1 200 ua" gives
        // "/a/b.txt".
        words >> method >> uri;
        paths.push_back(uri);
    }
    return paths;
}

} // namespace varnolt::test
