#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace varnolt::test {

// A TCP server on 127.0.0.1 (free port) that accepts connections and then
// stops answering, for tests of what a stop request does to a client that
// waits. Silent: it reads whatever comes and never writes a byte (an HTTP
// request, an FTP or SSH log-in hang). FtpLogInOnly: it greets and answers
// the log-in commands like an FTP server (USER, PASS, PWD, CWD, TYPE, SYST,
// QUIT), then leaves every other command (EPSV, PASV, MLSD, STOR...)
// unanswered, so listings and uploads hang after a good log-in.
//
//   StallingServer silent;
//   http.SetURL(silent.URL("http", "/page.html"));
//   ... once silent.Received() > 0 the client is waiting for an answer
class StallingServer {
public:
    enum class Mode { Silent, FtpLogInOnly };

    explicit StallingServer(Mode mode = Mode::Silent);
    ~StallingServer();
    StallingServer(const StallingServer&) = delete;
    StallingServer& operator=(const StallingServer&) = delete;

    int Port() const { return port_; }
    // "<scheme>://127.0.0.1:<port>" followed by path.
    std::string URL(const std::string& scheme, const std::string& path = "/") const;
    // Connections accepted so far.
    std::size_t Accepted() const { return accepted_; }
    // Bytes received so far on all connections.
    std::size_t Received() const { return received_; }
    // FTP commands left unanswered so far (command words, in order).
    std::vector<std::string> Unanswered() const;

private:
    void Serve();
    // The reply to one FTP command line, empty to leave it unanswered.
    std::string FtpReply(const std::string& line);

    Mode mode_;
    int listener_ = -1;
    int wake_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<std::size_t> accepted_{0};
    std::atomic<std::size_t> received_{0};
    mutable std::mutex mutex_;
    std::vector<std::string> unanswered_;
    std::thread thread_;
};

} // namespace varnolt::test
