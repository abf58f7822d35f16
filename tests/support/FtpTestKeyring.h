#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "FtpChildProcess.h"

namespace varnolt::test {

// A private session bus with an unlocked gnome-keyring (Secret Service) in
// a temporary home, for the life of the object. It points this process's
// DBUS_SESSION_BUS_ADDRESS at that bus. Available() is false when it cannot
// run here; whyNot() says why.
class FtpTestKeyring {
public:
    FtpTestKeyring();
    ~FtpTestKeyring();
    bool Available() const { return keyring_ != nullptr; }
    const std::string& whyNot() const { return whyNot_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<FtpChildProcess> bus_;
    std::unique_ptr<FtpChildProcess> keyring_;
    std::string oldAddress_;
    bool hadAddress_ = false;
    std::string whyNot_;
};

} // namespace varnolt::test
