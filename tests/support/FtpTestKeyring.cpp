#include "FtpTestKeyring.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace varnolt::test {

FtpTestKeyring::FtpTestKeyring() {
    char templ[] = "/tmp/varnolt-keyring-XXXXXX";
    if (!mkdtemp(templ)) throw std::runtime_error("mkdtemp failed");
    dir_ = templ;
    for (const char* tool : {"/usr/bin/dbus-daemon", "/usr/bin/gnome-keyring-daemon"}) {
        if (!std::filesystem::exists(tool)) {
            whyNot_ = std::string(tool) + " is not installed";
            return;
        }
    }
    std::filesystem::create_directories(dir_ / "home");
    std::filesystem::create_directories(dir_ / "data");
    std::filesystem::create_directories(dir_ / "run");
    std::filesystem::permissions(dir_ / "run", std::filesystem::perms::owner_all);
    {
        std::ofstream unlock(dir_ / "unlock");
        unlock << "test-keyring";
    }
    std::map<std::string, std::string> env = {{"HOME", (dir_ / "home").string()},
                                              {"XDG_DATA_HOME", (dir_ / "data").string()},
                                              {"XDG_RUNTIME_DIR", (dir_ / "run").string()}};
    try {
        bus_ = std::make_unique<FtpChildProcess>(
            std::vector<std::string>{"/usr/bin/dbus-daemon", "--session", "--nofork", "--print-address=1"},
            env);
        std::string address = bus_->ReadLine(std::chrono::seconds(10));
        if (address.empty()) throw std::runtime_error("the session bus gave no address");
        env["DBUS_SESSION_BUS_ADDRESS"] = address;
        if (const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
            hadAddress_ = true;
            oldAddress_ = old;
        }
        setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
        keyring_ = std::make_unique<FtpChildProcess>(
            std::vector<std::string>{"/bin/sh", "-c",
                                     "exec /usr/bin/gnome-keyring-daemon --foreground --unlock "
                                     "--components=secrets < \"$1\"",
                                     "sh", (dir_ / "unlock").string()},
            env, (dir_ / "keyring.log").string());
        // It registers on the bus shortly; users of the keyring wait for that.
    } catch (const std::exception& e) {
        keyring_.reset();
        whyNot_ = std::string("no private keyring could start: ") + e.what();
    }
}

FtpTestKeyring::~FtpTestKeyring() {
    keyring_.reset();
    bus_.reset();
    if (hadAddress_) {
        setenv("DBUS_SESSION_BUS_ADDRESS", oldAddress_.c_str(), 1);
    } else {
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

} // namespace varnolt::test
