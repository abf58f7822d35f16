#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "collect/AdmissionRules.h"
#include "collect/CollectionRun.h"
#include "net/FtpClient.h"

namespace varnolt {

inline constexpr TextId kFtpNoFolder = VARNOLT_TR("FtpCollector", "Please specify an FTP Folder to map to continue!");
inline constexpr TextId kFtpShortPrefix =
    VARNOLT_TR("FtpCollector", "Please enter a full URL Prefix for your files (include http:// and trailing /)");
inline constexpr TextId kFtpInputTitle = VARNOLT_TR("FtpCollector", "Input Required!");
inline constexpr TextId kFtpStoppedBeforeStart = VARNOLT_TR("FtpCollector", "Collection Stopped by User!");
inline constexpr TextId kFtpErrorTitle = VARNOLT_TR("FtpCollector", "FTP Error!");

// The folder box: "(" + FTPHost + ") " + FTPFolder, or "(Unspecified) " +
// FTPFolder without a host.
std::string FtpFolderBoxText(const DorvaneProject& project);

// Collects the files of a folder on the site's FTP server under a URL
// prefix, from the project's FTP settings. Start() checks the input, logs
// in and enters the folder; each Step() walks listing entries (entering a
// folder counts as one unit; depth first, in the order the server lists
// them) and then merges the results. The client is the caller's (the
// window's Ftp1); the password is the project's unless SetPassword gives
// another. Refusals are warnings when the input is at fault and errors when
// the server is.
class FtpCollector final : public CollectionRun {
public:
    FtpCollector(DorvaneProject& project, RunEnvironment env, FtpClient& ftp);

    void SetPassword(std::string password) { password_ = std::move(password); }
    // Called with each walk error's message text (the walk goes on).
    void SetErrorHandler(std::function<void(const UserText&)> onError) { onError_ = std::move(onError); }

    // Every walk error message, in order.
    const std::vector<UserText>& Errors() const { return errors_; }
    const std::string& FolderText() const { return folderText_; }

protected:
    std::optional<UserMessage> Open() override;
    bool Collect(BudgetMeter& meter) override;

private:
    struct Frame {
        std::string folder;   // server path
        std::string relative; // below the chosen folder, "" or ending with "/"
        FtpListingPtr listing;
        std::size_t next = 0;
        std::string unique; // server identity, when known
    };

    void EnterFolder(const std::string& folder, const std::string& relative, const std::string& unique);
    void HandleFile(const std::string& relativePath, const FtpListEntry& entry);

    DorvaneProject& project_;
    FtpClient& ftp_;
    std::optional<std::string> password_;
    std::function<void(const UserText&)> onError_;
    std::optional<AdmissionRules> rules_;
    std::string folderText_;
    std::string prefix_;
    std::string changeFreq_;
    long maxLength_ = 100;
    bool setLastMod_ = true;
    std::vector<Frame> stack_;
    std::vector<UserText> errors_;
};

} // namespace varnolt
