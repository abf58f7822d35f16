/*
 * Builds a sitemap from an FTP server's folder tree. Open checks the project's FTP settings, logs
 * in, starts the run and pushes the start folder. Collect then walks depth-first over a stack of
 * listed folders, one entry per step, pausing when the budget meter says so. Each plain file
 * becomes a sitemap item whose URL is the prefix plus the file's encoded relative path.
 */
#include "collect/FtpCollector.h"

#include <algorithm>
#include <limits>

#include "collect/ReportTexts.h"
#include "text/Case.h"
#include "text/FileUrlPath.h"

namespace varnolt {
namespace {

// A chain of folders deeper than this is taken for a loop of links on the
// server and not entered.
constexpr std::size_t kMaxDepth = 100;

// These names are the folder itself or its parent; entering them would list the same folders
// again.
bool IsSkippedFolderName(const std::string& name) {
    return name == "." || name == ".." || name == "./" || name == "/." || name == "/./";
}

} // namespace

// Gives "(host) folder", or "(Unspecified) folder" when no host is set; Open looks for that word
// to refuse the run.
std::string FtpFolderBoxText(const DorvaneProject& project) {
    if (project.FTPHost().empty()) return "(Unspecified) " + project.FTPFolder();
    return "(" + project.FTPHost() + ") " + project.FTPFolder();
}

FtpCollector::FtpCollector(DorvaneProject& project, RunEnvironment env, FtpClient& ftp)
    : CollectionRun(project, CollectorKind::FTP, std::move(env)), project_(project), ftp_(ftp) {}

std::optional<UserMessage> FtpCollector::Open() {
    folderText_ = FtpFolderBoxText(project_);
    if (AsciiLower(folderText_).find("unspecified") != std::string::npos)
        return UserMessage::Warning(kFtpInputTitle, kFtpNoFolder);
    std::string prefix = project_.FTPURLPrefix();
    if (prefix.size() <= 8) return UserMessage::Warning(kFtpInputTitle, kFtpShortPrefix);
    std::replace(prefix.begin(), prefix.end(), '\\', '/');
    // A trailing "/" lets HandleFile append relative paths directly; the tidied prefix is saved
    // back to the project.
    if (prefix.back() != '/') prefix += '/';
    project_.SetFTPURLPrefix(prefix);
    prefix_ = prefix;
    changeFreq_ = project_.FTPUpdateFreq();
    // An unreadable limit falls back to 100.
    maxLength_ = ParseMaxURLLength(project_.FTPMaxURLLength()).value_or(100);
    setLastMod_ = project_.FTPSetLastMod();
    errors_.clear();
    stack_.clear();

    // Set before logging in so a stop can break off the login itself, which then gives a notice
    // instead of an error.
    ftp_.SetStopToken(StopToken());
    try {
        ftp_.SetPassive(project_.FTPPASV());
        ftp_.LogIn(project_.FTPHost(), project_.FTPUser(), password_.value_or(project_.FTPPassword()), "",
                   ParseFtpPort(project_.FTPPort()));
        ftp_.SetCurrentFolder(project_.FTPFolder());
    } catch (const FtpError& e) {
        if (e.stopped()) return UserMessage::Information(kFtpErrorTitle, kFtpStoppedBeforeStart);
        return UserMessage::Error(kFtpErrorTitle,
                                  Words(VARNOLT_TR("FtpCollector", "There was an error connecting to the specified "
                                                                   "folder: %1\r\nPlease check your FTP settings and "
                                                                   "try again!"),
                                        e.Text()));
    }

    Begin(Words(report::kStartingFromFtpFolder, folderText_));
    SetSectionsHook([](Report& report) { WriteTagsLaterSection(report, report::kFtpNoTags); });
    rules_.emplace(project_.IgnoreURLs(), project_.ValidExtensions());
    // The start folder has an empty relative path and no unique key, so the loop check cannot turn
    // it away.
    EnterFolder(ftp_.CurrentFolder(), "", "");
    return std::nullopt;
}

void FtpCollector::EnterFolder(const std::string& folder, const std::string& relative, const std::string& unique) {
    if (StopSeen()) return;
    if (stack_.size() >= kMaxDepth) return;
    if (!unique.empty()) {
        for (const Frame& f : stack_)
            if (f.unique == unique) return; // a link back to a folder being walked
    }
    try {
        ftp_.SetCurrentFolder(folder);
        ftp_.List();
        // A failed change of folder or listing pushes no frame, so that folder is left out and the
        // walk goes on.
        stack_.push_back(Frame{folder, relative, ftp_.Listing(), 0, unique});
    } catch (const FtpError& e) {
        // A stop ends the walk at the next step; it is not a server failure.
        if (e.stopped()) return;
        UserText text =
            Words(VARNOLT_TR("FtpCollector", "There was an error while collecting data from your FTP Server:\r\n%1"),
                  e.Text());
        errors_.push_back(text);
        if (onError_) onError_(text);
    }
}

// Frames keep their next index, so each call resumes where the last one paused. It returns false
// while work remains and true once every folder has been walked.
bool FtpCollector::Collect(BudgetMeter& meter) {
    while (!stack_.empty()) {
        Frame& top = stack_.back();
        if (top.next >= top.listing->size()) {
            stack_.pop_back();
            continue;
        }
        // next is advanced first, so a call that pauses after this entry resumes at the following
        // one.
        const FtpListEntry& entry = (*top.listing)[top.next++];
        // Entries of other types go to neither branch but are still counted by the meter.
        if (entry.type == "d") {
            if (IsSkippedFolderName(entry.name)) continue; // not a unit: nothing done
            // Copies: EnterFolder may grow the stack and move `top`.
            std::string folder = top.folder + "/" + entry.name;
            std::string relative = top.relative + entry.name + "/";
            EnterFolder(folder, relative, entry.unique);
        } else if (entry.type == "-") {
            HandleFile(top.relative + entry.name, entry);
        }
        if (meter.Count()) break;
    }
    return stack_.empty();
}

void FtpCollector::HandleFile(const std::string& relativePath, const FtpListEntry& entry) {
    // Names a URL cannot hold as they are ("#", "?", "%", control characters,
    // bytes that are not UTF-8) are percent-encoded, as for local files.
    std::string url = prefix_ + FileUrlPath(relativePath);
    std::replace(url.begin(), url.end(), '\\', '/');
    RunCounters& counters = Counters();
    // CheckFolderURL may rewrite url. Ignored files raise the ignored count, refused ones leave no
    // count, and only admitted ones become items.
    switch (rules_->CheckFolderURL(&url, maxLength_)) {
    case AdmissionRules::FolderVerdict::Ignored: ++counters.ignored; return;
    case AdmissionRules::FolderVerdict::Refused: return;
    case AdmissionRules::FolderVerdict::Admitted: break;
    }

    ++counters.admitted;
    ShowCollected();
    SiteMapItemPtr item = cvSiteMapItem::New();
    item->SetURL(url);
    std::string date = entry.DateText();
    // The listing's date is used only when the project asks for it and the listing gave one;
    // otherwise the run's today is used.
    item->SetLastMod(setLastMod_ && !date.empty() ? date : Environment().today());
    // Clamped into int32: a 5 GiB file is stored as 2147483647, and a negative size as 0.
    item->SetPageSize(
        static_cast<std::int32_t>(std::clamp<std::int64_t>(entry.size, 0, std::numeric_limits<std::int32_t>::max())));
    item->SetChangeFreq(changeFreq_);
    RunList().Add(std::move(item));
}

} // namespace varnolt
