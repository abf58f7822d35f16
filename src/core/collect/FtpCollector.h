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

inline constexpr const char* kFtpNoFolder = "Please specify an FTP Folder to map to continue!";
inline constexpr const char* kFtpShortPrefix =
    "Please enter a full URL Prefix for your files (include http:// and trailing /)";
inline constexpr const char* kFtpInputTitle = "Input Required!";
inline constexpr const char* kFtpErrorTitle = "FTP Error!";
inline constexpr const char* kFtpWalkErrorTitle = "Sitemap Varnolt";

// The folder box: "(" + FTPHost + ") " + FTPFolder, or "(Unspecified) " +
// FTPFolder without a host.
std::string FtpFolderBoxText(const DorvaneProject& project);

// Why a run did not start: a message box's title and text.
struct FtpStartRefusal {
    std::string title;
    std::string text;
    bool inputProblem = false;  // an input check (warning), not a server failure
};

// Collects the files of a folder on the site's FTP server under a URL
// prefix, from the project's FTP settings. Start() checks the input, logs
// in and enters the folder; Step() walks a few listing entries at a time
// (depth first, in the order the server lists them); Run().FinishStep() or
// Finish() merges the results. The client is the caller's (the window's
// Ftp1); the password is the project's unless SetPassword gives another.
class FtpCollector {
public:
    FtpCollector(DorvaneProject& project, RunEnvironment env, FtpClient& ftp);

    void SetPassword(std::string password) { password_ = std::move(password); }
    // Called with each walk error's message text (the walk goes on).
    void SetErrorHandler(std::function<void(const std::string&)> onError) {
        onError_ = std::move(onError);
    }

    std::optional<FtpStartRefusal> Start();

    // Handles up to `count` listing entries (entering a folder counts as
    // one); true when the walk is over (then call Finish).
    bool Step(std::size_t count);
    bool WalkDone() const { return stack_.empty(); }

    void Finish() { run_.FinishCollection(); }

    CollectionRun& Run() { return run_; }
    // Every walk error message, in order.
    const std::vector<std::string>& Errors() const { return errors_; }
    const std::string& FolderText() const { return folderText_; }

private:
    struct Frame {
        std::string folder;    // server path
        std::string relative;  // below the chosen folder, "" or ending with "/"
        FtpListingPtr listing;
        std::size_t next = 0;
        std::string unique;    // server identity, when known
    };

    void EnterFolder(const std::string& folder, const std::string& relative, const std::string& unique);
    void HandleFile(const std::string& relativePath, const FtpListEntry& entry);

    DorvaneProject& project_;
    FtpClient& ftp_;
    CollectionRun run_;
    std::optional<std::string> password_;
    std::function<void(const std::string&)> onError_;
    std::optional<AdmissionRules> rules_;
    std::string folderText_;
    std::string prefix_;
    std::string changeFreq_;
    long maxLength_ = 100;
    bool setLastMod_ = true;
    std::vector<Frame> stack_;
    std::vector<std::string> errors_;
};

} // namespace varnolt
