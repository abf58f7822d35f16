/*
 * Sets up a private D-Bus session bus and a gnome-keyring-daemon under a fresh /tmp folder, with
 * HOME and the XDG folders inside it. The bus starts first and prints its address. That address
 * goes into the keyring's environment and into this process's DBUS_SESSION_BUS_ADDRESS. The
 * keyring then starts and is pinged with dbus-send until it answers. A failure leaves keyring_
 * empty with the reason in whyNot_. The destructor stops both processes, restores the variable and
 * deletes the folder.
 */
#include "FtpTestKeyring.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace varnolt::test {

FtpTestKeyring::FtpTestKeyring() {
    char templ[] = "/tmp/varnolt-keyring-XXXXXX";
    // mkdtemp rewrites the XXXXXX in place, so templ then holds the created folder's path.
    if (!mkdtemp(templ)) throw std::runtime_error("mkdtemp failed");
    dir_ = templ;
    for (const char* tool : {"/usr/bin/dbus-daemon", "/usr/bin/gnome-keyring-daemon"}) {
        if (!std::filesystem::exists(tool)) {
            whyNot_ = std::string(tool) + " is not installed";
            // Returning here leaves keyring_ null, so Available() is false, while dir_ still
            // exists for the destructor to remove.
            return;
        }
    }
    std::filesystem::create_directories(dir_ / "home");
    std::filesystem::create_directories(dir_ / "data");
    std::filesystem::create_directories(dir_ / "run");
    // owner_all is mode 0700 on the folder where the bus listens.
    std::filesystem::permissions(dir_ / "run", std::filesystem::perms::owner_all);
    {
        std::ofstream unlock(dir_ / "unlock");
        unlock << "test-keyring";
    }
    std::map<std::string, std::string> env = {{"HOME", (dir_ / "home").string()},
                                              {"XDG_DATA_HOME", (dir_ / "data").string()},
                                              {"XDG_RUNTIME_DIR", (dir_ / "run").string()}};
    {
        // A bus without service activation, so no second keyring daemon is
        // started behind the test's back while its own one comes up.
        std::ofstream conf(dir_ / "bus.conf");
        conf << "<busconfig><type>session</type><listen>unix:dir=" << (dir_ / "run").string()
             << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                "<allow own=\"*\"/></policy></busconfig>\n";
    }
    try {
        bus_ = std::make_unique<FtpChildProcess>(
            std::vector<std::string>{"/usr/bin/dbus-daemon", "--config-file=" + (dir_ / "bus.conf").string(),
                                     "--nofork", "--print-address=1"},
            env);
        // --print-address=1 makes the daemon write its address as its first stdout line.
        std::string address = bus_->ReadLine(std::chrono::seconds(10));
        if (address.empty()) throw std::runtime_error("the session bus gave no address");
        env["DBUS_SESSION_BUS_ADDRESS"] = address;
        // The old value is saved before setenv so the destructor can put it back.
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
        // Wait until the keyring owns its name on the bus.
        bool up = false;
        for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
             !up && std::chrono::steady_clock::now() < end;) {
            up = RunQuiet({"dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.secrets",
                           "/org/freedesktop/secrets", "org.freedesktop.DBus.Peer.Ping"});
            if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (!up) throw std::runtime_error("the keyring did not come up on the bus");
    } catch (const std::exception& e) {
        // keyring_ being empty is what marks the fixture unavailable; bus_ may still be running.
        keyring_.reset();
        whyNot_ = std::string("no private keyring could start: ") + e.what();
    }
}

FtpTestKeyring::~FtpTestKeyring() {
    // The keyring is stopped before the bus it uses.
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
