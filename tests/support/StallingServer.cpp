/*
 * A loopback TCP server whose single background thread accepts connections and reads from them. It
 * answers only FTP log-in commands in FtpLogInOnly mode and nothing at all otherwise. The
 * constructor binds and starts the thread; the destructor wakes the thread through a pipe, joins
 * it and then closes the listening socket. The counters are atomics and the unanswered-command
 * list is guarded by a mutex, since tests read them while the thread runs.
 */
#include "StallingServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <map>
#include <stdexcept>

namespace varnolt::test {

StallingServer::StallingServer(Mode mode) : mode_(mode) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) throw std::runtime_error("socket() failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The address keeps port 0, so the kernel picks a free port, and getsockname reads back which
    // one.
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 64) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 || pipe2(wake_, O_CLOEXEC) != 0) {
        close(listener_);
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

StallingServer::~StallingServer() {
    const char bye = 'x';
    // Any byte in the wake pipe makes the thread leave its poll loop and close its client sockets.
    [[maybe_unused]] const ssize_t woken = write(wake_[1], &bye, 1);
    thread_.join();
    close(wake_[0]);
    close(wake_[1]);
    close(listener_);
}

std::string StallingServer::URL(const std::string& scheme, const std::string& path) const {
    return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> StallingServer::Unanswered() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return unanswered_;
}

std::string StallingServer::FtpReply(const std::string& line) {
    // Only the first word counts, upper-cased: "user anna" gives "USER" and the reply "331
    // Password required".
    std::string word = line.substr(0, line.find(' '));
    for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    static const std::map<std::string, std::string> replies = {
        {"USER", "331 Password required\r\n"},
        {"PASS", "230 Logged in\r\n"},
        {"PWD", "257 \"/\" is the current folder\r\n"},
        {"CWD", "250 Folder changed\r\n"},
        {"TYPE", "200 Type set\r\n"},
        {"SYST", "215 UNIX Type: L8\r\n"},
        {"QUIT", "221 Bye\r\n"},
    };
    auto it = replies.find(word);
    if (it != replies.end()) return it->second;
    std::lock_guard<std::mutex> lock(mutex_);
    // Commands outside the table, such as "PASV", get no reply and are recorded in order.
    unanswered_.push_back(word);
    return {};
}

void StallingServer::Serve() {
    struct Client {
        int fd;
        std::string pending;
    };
    std::vector<Client> clients;
    auto send = [](int fd, const std::string& text) {
        if (text.empty()) return;
        // Replies are a few bytes: the socket buffer takes them whole.
        [[maybe_unused]] const ssize_t sent = ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
    };
    while (true) {
        // Slot 0 is the wake pipe, slot 1 the listener, and each slot i from 2 on is clients[i -
        // 2]; the list is rebuilt each round.
        std::vector<pollfd> fds{{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
        for (const Client& c : clients) fds.push_back({c.fd, POLLIN, 0});
        // A failed poll, such as one interrupted by a signal, is simply retried.
        if (poll(fds.data(), fds.size(), -1) < 0) continue;
        if (fds[0].revents) break;
        if (fds[1].revents & POLLIN) {
            int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                ++accepted_;
                clients.push_back({fd, {}});
                if (mode_ == Mode::FtpLogInOnly) send(fd, "220 Test server ready\r\n");
            }
        }
        for (std::size_t i = 2; i < fds.size(); ++i) {
            if (!fds[i].revents) continue;
            Client& c = clients[i - 2];
            char buffer[4096];
            ssize_t n = recv(c.fd, buffer, sizeof buffer, 0);
            if (n <= 0) {
                close(c.fd);
                // Closed clients are only marked here and erased after the loop, so the
                // slot-to-client mapping stays valid while it runs.
                c.fd = -1;
                continue;
            }
            received_ += static_cast<std::size_t>(n);
            if (mode_ != Mode::FtpLogInOnly) continue;
            c.pending.append(buffer, static_cast<std::size_t>(n));
            std::size_t end;
            // Each complete CRLF-ended line is answered; a partial line stays in pending until the
            // rest arrives.
            while ((end = c.pending.find("\r\n")) != std::string::npos) {
                send(c.fd, FtpReply(c.pending.substr(0, end)));
                c.pending.erase(0, end + 2);
            }
        }
        std::erase_if(clients, [](const Client& c) { return c.fd < 0; });
    }
    for (const Client& c : clients) close(c.fd);
}

} // namespace varnolt::test
