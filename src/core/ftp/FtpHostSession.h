#pragma once

#include <string>
#include <vector>

#include "model/DorvaneProject.h"
#include "net/FtpClient.h"
#include "text/UserText.h"

namespace varnolt {

inline constexpr TextId kFtpTestOkText =
    VARNOLT_TR("FtpHost", "FTP login succesful!  Your settings appear to be correct!");
inline constexpr TextId kFtpTestOkTitle = VARNOLT_TR("FtpHost", "FTP Test OK!");
// %1: the server's or the connection's answer.
inline constexpr TextId kFtpTestFailedText = VARNOLT_TR("FtpHost", "FTP login error!  %1");
inline constexpr TextId kFtpTestFailedTitle = VARNOLT_TR("FtpHost", "FTP Test Failed!");
inline constexpr TextId kFtpBrowseFailedText =
    VARNOLT_TR("FtpHost", "FTP Error!  Please verify your settings using test prior to browsing for a folder:  %1");
inline constexpr TextId kFtpBrowseFailedTitle = VARNOLT_TR("FtpHost", "FTP Failed!");
inline constexpr const char* kFtpConnectingLabel = "Connecting... Getting Folder List...";
inline constexpr const char* kFtpChangingLabel = "Changing Directory...";
inline constexpr const char* kFtpCurrentFolderLabel = "Current Folder: ";
inline constexpr const char* kFtpUpAFolder = "Up A Folder";

// The host page's fields as typed.
struct FtpHostFields {
    std::string server;
    std::string port;
    std::string user;
    std::string password;
    bool passive = false;

    static FtpHostFields FromProject(const DorvaneProject& project);
};

// One entry of the folder list.
struct FtpFolderEntry {
    std::string text; // "Up A Folder" or the folder's name
    std::string path; // current folder + "/" + name; empty for "Up A Folder"
    bool up = false;
};

// The outcome of a server operation the window shows.
struct FtpOutcome {
    bool ok = true;
    UserText title;
    UserText text;
};

// What the FTP host and folder windows do with the server: the connection
// test, browsing folders and storing the chosen folder. It owns no window:
// the window copies the label and the entries into its controls, shows the
// outcome's message, and returns to the host page when a browse failed.
class FtpHostSession {
public:
    explicit FtpHostSession(FtpClient& ftp) : ftp_(ftp) {}

    // Close, passive mode, log in, end of test, close.
    FtpOutcome TestConnection(const FtpHostFields& fields);

    // Close, passive mode, log in, the project's folder when set, then the
    // folder listing. On failure: the "FTP Failed!" message.
    FtpOutcome SelectFolder(const FtpHostFields& fields, const std::string& projectFolder);
    // Picks entry `index` of Entries(): 0 goes up, others enter the folder.
    // A negative index does nothing.
    FtpOutcome Pick(int index);

    // "Current Folder: " + the folder after a listing (or a progress text).
    const std::string& Label() const { return label_; }
    const std::vector<FtpFolderEntry>& Entries() const { return entries_; }

    // Stores the host fields and the folder from the label in the project
    // (every "Current Folder: " removed, "/" added when missing).
    static void UseCurrentFolder(DorvaneProject& project, const FtpHostFields& fields, const std::string& label);

private:
    void ListServerFolder();
    FtpOutcome BrowseFailure(const FtpError& e, const std::string& password) const;

    FtpClient& ftp_;
    std::string label_;
    std::string password_;
    std::vector<FtpFolderEntry> entries_;
};

} // namespace varnolt
