#pragma once

#include <string>

#include "platform/ProcessLauncher.h"

namespace varnolt {

// Asks the desktop to open a web address, document or folder with its
// default program. Returns at once; the outcome is not looked at.
class DesktopOpener {
public:
    virtual ~DesktopOpener() = default;
    virtual void ShellOpen(const std::string& target) = 0;
};

// xdg-open started without a shell.
class XdgDesktopOpener final : public DesktopOpener {
public:
    explicit XdgDesktopOpener(ProcessLauncher& launcher = DefaultProcessLauncher()) : launcher_(launcher) {}
    void ShellOpen(const std::string& target) override;

private:
    ProcessLauncher& launcher_;
};

// Opens the target with the desktop's default opener.
void ShellOpen(const std::string& target);

} // namespace varnolt
