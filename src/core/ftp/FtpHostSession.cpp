/*
 * Runs the FTP host window's server work through the shared FtpClient. SelectFolder logs in and
 * lists a folder, and Pick moves up or into one. Both refill entries_ and label_ through
 * ListServerFolder, so entry 0 is always the up entry. Failure texts pass through ScrubSecret with
 * the password, which SelectFolder keeps for later Pick calls.
 */
#include "ftp/FtpHostSession.h"

namespace varnolt {

FtpHostFields FtpHostFields::FromProject(const DorvaneProject& project) {
    return {project.FTPHost(), project.FTPPort(), project.FTPUser(), project.FTPPassword(), project.FTPPASV()};
}

FtpOutcome FtpHostSession::TestConnection(const FtpHostFields& f) {
    try {
        // Closing first means each test starts a new login, whatever an earlier operation left
        // open.
        ftp_.Close();
        ftp_.SetPassive(f.passive);
        ftp_.LogIn(f.server, f.user, f.password, "", ParseFtpPort(f.port));
        ftp_.EndOfTest();
        ftp_.Close();
    } catch (const FtpError& e) {
        return {false, kFtpTestFailedTitle, Words(kFtpTestFailedText, ScrubSecret(e.Text(), f.password))};
    }
    return {true, kFtpTestOkTitle, kFtpTestOkText};
}

FtpOutcome FtpHostSession::BrowseFailure(const FtpError& e, const std::string& password) const {
    return {false, kFtpBrowseFailedTitle, Words(kFtpBrowseFailedText, ScrubSecret(e.Text(), password))};
}

FtpOutcome FtpHostSession::SelectFolder(const FtpHostFields& f, const std::string& projectFolder) {
    // Kept so that a failing Pick, which gets no fields, can still remove the password from the
    // error text.
    password_ = f.password;
    try {
        ftp_.Close();
        ftp_.SetPassive(f.passive);
        ftp_.LogIn(f.server, f.user, f.password, "", ParseFtpPort(f.port));
        label_ = kFtpConnectingLabel;
        if (!projectFolder.empty()) ftp_.SetCurrentFolder(projectFolder);
        ListServerFolder();
    } catch (const FtpError& e) {
        return BrowseFailure(e, f.password);
    }
    return {};
}

FtpOutcome FtpHostSession::Pick(int index) {
    if (index < 0) return {};
    try {
        label_ = kFtpChangingLabel;
        // Entry 0 is the "Up A Folder" entry that ListServerFolder always puts first.
        if (index == 0) {
            ftp_.UpOneFolder();
        } else {
            // An index past the list does nothing and reports success.
            if (static_cast<std::size_t>(index) >= entries_.size()) return {};
            ftp_.SetCurrentFolder(entries_[static_cast<std::size_t>(index)].path);
        }
        ListServerFolder();
    } catch (const FtpError& e) {
        return BrowseFailure(e, password_);
    }
    return {};
}

void FtpHostSession::ListServerFolder() {
    ftp_.List();
    auto listing = ftp_.Listing();
    std::string current = ftp_.CurrentFolder();
    entries_.clear();
    entries_.push_back({kFtpUpAFolder, "", true});
    for (const auto& e : *listing) {
        // Only entries of type "d" (folders) are listed.
        if (e.type != "d") continue;
        entries_.push_back({e.name, current + "/" + e.name, false});
    }
    label_ = kFtpCurrentFolderLabel + current;
}

void FtpHostSession::UseCurrentFolder(DorvaneProject& project, const FtpHostFields& f, const std::string& label) {
    project.SetFTPHost(f.server);
    project.SetFTPPort(f.port);
    project.SetFTPUser(f.user);
    project.SetFTPPassword(f.password);
    project.SetFTPPASV(f.passive);
    std::string folder = label;
    const std::string marker = kFtpCurrentFolderLabel;
    // Every marker is removed. "Current Folder: /www" becomes "/www", then "/www/"; an empty label
    // becomes "/".
    for (auto pos = folder.find(marker); pos != std::string::npos; pos = folder.find(marker))
        folder.erase(pos, marker.size());
    if (folder.empty() || folder.back() != '/') folder += '/';
    project.SetFTPFolder(folder);
}

} // namespace varnolt
