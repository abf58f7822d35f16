#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace varnolt::test {

// Runs a python3 test server script (from tests/tools) as a child process.
// The script must bind 127.0.0.1 port 0 itself and print the port number
// it got as the first line of its standard output; the constructor waits
// for that line (bounded) and throws std::runtime_error when it does not
// come. The destructor terminates the script.
//
//   PythonServer odd(ToolsDir() / "odd_http_server.py");
//   fetch(odd.URL("/slow?seconds=5"));
class PythonServer {
public:
    explicit PythonServer(const std::filesystem::path& script, const std::vector<std::string>& args = {});
    ~PythonServer();
    PythonServer(const PythonServer&) = delete;
    PythonServer& operator=(const PythonServer&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by path.
    std::string URL(const std::string& path = "/") const;

private:
    int pid_ = -1;
    int port_ = 0;
};

} // namespace varnolt::test
