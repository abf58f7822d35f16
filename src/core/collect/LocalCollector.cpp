/*
 * Builds the site map from the files of a local folder. Open checks the folder and URL prefix and
 * lists every regular file below the folder at once. Each Collect call then turns listed paths
 * into URLs under the prefix, applies the project's admission rules and canonical checks, and adds
 * site map items. The walk tracks folders by device and inode, so each folder is read once, and
 * links leading out of the folder are skipped and listed unless the project follows them. Too-long
 * paths and skipped links become report sections.
 */
#include "collect/LocalCollector.h"

#include <dirent.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <memory>
#include <set>
#include <string_view>
#include <utility>

#include "collect/PageDirectives.h"
#include "collect/Report.h"
#include "collect/ReportTexts.h"
#include "net/HtmlLinks.h"
#include "text/Charset.h"
#include "text/FileUrlPath.h"
#include "text/Format.h"
#include "text/PageTags.h"
#include "text/TextUtil.h"

namespace varnolt {

namespace {

using DirKey = std::pair<dev_t, ino_t>;

std::string WithSlash(std::string folder) {
    // An empty folder becomes "/"; a folder already ending in '/' is kept as it is.
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// Notes a path the system refused as too long (ENAMETOOLONG).
void NoteIfTooLong(const std::string& path, std::vector<std::string>* tooLong) {
    // This reads errno, so it must run right after the failing call.
    if (errno == ENAMETOOLONG && tooLong) tooLong->push_back(path);
}

struct Entry {
    std::string name;
    bool link = false; // a symbolic link (or of a type the folder does not say)
};

// A folder's entries in name order, "." and ".." left out. A folder that
// cannot be opened gives nothing.
std::vector<Entry> Entries(const std::string& folder, std::vector<std::string>* tooLong) {
    std::vector<Entry> entries;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        NoteIfTooLong(folder, tooLong);
        return entries;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        // DT_UNKNOWN is treated like a link, so Follows checks it with lstat.
        entries.push_back({name, entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN});
    }
    ::closedir(dir);
    // Sorting makes the order independent of the directory's own order. std::string compares
    // bytes, so "B" sorts before "a".
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

std::string RealPath(const std::string& path) {
    char resolved[PATH_MAX];
    // An unresolvable path gives an empty text, which LeadsOutside takes as outside.
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

// What the walk does with an entry of the folder it lists: false when it is
// a link out of the folder that is not to be followed (then listed).
struct Walker {
    const FolderWalk& walk;
    std::string realRoot;

    bool Follows(const std::string& path, bool maybeLink) const {
        // Anything passes when outside links are followed or the entry cannot be a link; a failed
        // lstat or a non-link also passes. Only a link resolving outside realRoot is listed and
        // refused.
        if (walk.followOutsideLinks || !maybeLink) return true;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        if (!LeadsOutside(path, realRoot)) return true;
        if (walk.outsideLinks) walk.outsideLinks->push_back(path);
        return false;
    }
};

void Subfolders(const std::string& folder, const Walker& walker, std::set<DirKey>& visited,
                std::vector<std::string>& out) {
    const std::string f = WithSlash(folder);
    std::vector<std::string> found;
    for (const Entry& entry : Entries(f, walker.walk.tooLong)) {
        const std::string path = f + entry.name;
        struct stat st {};
        // stat follows links, so a link to a folder counts as a folder here.
        if (::stat(path.c_str(), &st) != 0) {
            NoteIfTooLong(path, walker.walk.tooLong);
            continue;
        }
        if (!S_ISDIR(st.st_mode)) continue;
        if (!walker.Follows(path, entry.link)) continue;
        // A folder reached a second time, through a link or a loop, is skipped by its device and
        // inode.
        if (!visited.insert({st.st_dev, st.st_ino}).second) continue;
        found.push_back(path);
    }
    // A folder's direct subfolders are appended before any is descended into. A root holding a and
    // b, where a holds c, gives a, b, c.
    out.insert(out.end(), found.begin(), found.end());
    for (const std::string& sub : found) Subfolders(sub, walker, visited, out);
}

std::set<DirKey> VisitedRoot(const std::string& folder) {
    std::set<DirKey> visited;
    struct stat st {};
    // Seeding the root as visited keeps a link back to it from listing it again.
    if (::stat(folder.c_str(), &st) == 0) visited.insert({st.st_dev, st.st_ino});
    return visited;
}

std::string FileDateText(const struct stat& st) {
    std::tm local{};
    const std::time_t t = st.st_mtime;
    localtime_r(&t, &local);
    char buf[48];
    // The file's modification time in local time, as year-month-day.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return buf;
}

} // namespace

bool LeadsOutside(const std::string& path, const std::string& realFolder) {
    const std::string real = RealPath(path);
    // A path or folder that cannot be resolved counts as outside; with "/" as the folder, nothing
    // is outside.
    if (real.empty() || realFolder.empty()) return true;
    if (realFolder == "/") return false;
    // Comparing against the folder plus "/" keeps /srv/site2/a from passing as inside /srv/site.
    return real != realFolder && real.compare(0, realFolder.size() + 1, realFolder + "/") != 0;
}

std::vector<std::string> ListSubfolders(const std::string& folder, const FolderWalk& walk) {
    std::set<DirKey> visited = VisitedRoot(folder);
    std::vector<std::string> out;
    Subfolders(folder, Walker{walk, RealPath(folder)}, visited, out);
    return out;
}

std::vector<std::string> ListFiles(const std::string& folder, bool recursive, const FolderWalk& walk) {
    const std::string root = WithSlash(folder);
    const Walker walker{walk, RealPath(root)};
    // The root comes first, then its subfolders when recursive. Files are listed folder by folder,
    // in name order.
    std::vector<std::string> folders{root};
    if (recursive) {
        std::set<DirKey> visited = VisitedRoot(root);
        Subfolders(root, walker, visited, folders);
    }
    std::vector<std::string> files;
    for (const std::string& dir : folders) {
        const std::string d = WithSlash(dir);
        for (const Entry& entry : Entries(d, walk.tooLong)) {
            const std::string path = d + entry.name;
            struct stat st {};
            if (::stat(path.c_str(), &st) != 0) {
                NoteIfTooLong(path, walk.tooLong);
                continue;
            }
            // Only regular files are kept, including a link to one when Follows allows it.
            if (!S_ISREG(st.st_mode)) continue;
            if (!walker.Follows(path, entry.link)) continue;
            files.push_back(path);
        }
    }
    return files;
}

LocalCollector::LocalCollector(DorvaneProject& project, RunEnvironment env)
    : CollectionRun(project, CollectorKind::Local, std::move(env)), project_(project) {
    SetSectionsHook([this](Report& report) { WriteSections(report); });
}

void LocalCollector::WriteSections(Report& report) const {
    WriteListSection(report, report::kCanonicalSummary, canonicalList_);
    WriteListSection(report, report::kCanonicalOtherHostSummary, otherHostList_);
    WriteListSection(report, report::kConflictingCanonicalSummary, conflictList_);
    auto section = [&report](const UserText& title, const std::vector<std::string>& paths) {
        if (paths.empty()) return;
        std::string list;
        for (const std::string& path : paths) list += path + "\r\n";
        report.AddReportLine(title, kReportRed, true, false);
        report.AddReportLine("-", kReportBlack, true, false);
        report.AddReportLine(list, kReportBlack, true, false);
        report.AddReportLine("-", kReportBlack, true, false);
    };
    section(report::kPathsTooLong, tooLong_);
    section(Counted(report::kOutsideLinks, static_cast<std::int64_t>(outsideLinks_.size())), outsideLinks_);
}

std::optional<UserMessage> LocalCollector::Open() {
    // A blank folder, or a prefix of eight characters or fewer, is refused with a warning before
    // the project is changed.
    if (TrimSpaces(project_.LocalFolder()).empty()) return UserMessage::Warning(kLocalInputTitle, kLocalNoFolder);
    std::string prefix = project_.LocalURLPrefix();
    if (prefix.size() <= 8) return UserMessage::Warning(kLocalInputTitle, kLocalShortPrefix);
    // Backslashes become slashes and a trailing slash is added, so a prefix ending in "\docs" ends
    // in "/docs/". The mended prefix is stored back in the project.
    std::replace(prefix.begin(), prefix.end(), '\\', '/');
    if (prefix.back() != '/') prefix += '/';
    project_.SetLocalURLPrefix(prefix);

    folder_ = WithSlash(project_.LocalFolder());
    prefix_ = prefix;
    changeFreq_ = project_.LocalUpdateFreq();
    maxLength_ = ParseMaxURLLength(project_.LocalMaxURLLength()).value_or(100);
    setLastMod_ = project_.LocalSetLastMod();

    Begin(Words(report::kStartingInLocalFolder, folder_));
    rules_.emplace(project_.IgnoreURLs(), project_.ValidExtensions());
    tooLong_.clear();
    respectCanonical_ = project_.RespectCanonical();
    notes_.clear();
    canonicalList_.Clear();
    otherHostList_.Clear();
    conflictList_.Clear();
    outsideLinks_.clear();
    followLinks_ = project_.LocalFollowLinks();
    realFolder_ = RealPath(folder_);
    FolderWalk walk;
    walk.followOutsideLinks = followLinks_;
    walk.tooLong = &tooLong_;
    walk.outsideLinks = &outsideLinks_;
    // Every path is listed here, so a file added after Open is not collected.
    paths_ = ListFiles(folder_, true, walk);
    next_ = 0;
    return std::nullopt;
}

bool LocalCollector::Collect(BudgetMeter& meter) {
    // Handles paths until the meter counts out or a stop is seen; false means paths remain for a
    // later call. The notes, all canonical ones, go to the project only when canonical links are
    // respected.
    while (next_ < paths_.size() && !StopSeen()) {
        HandlePath(paths_[next_++]);
        if (meter.Count()) break;
    }
    if (next_ < paths_.size() && !StopSeen()) return false;
    if (respectCanonical_) project_.SetCrawlNotes(std::move(notes_));
    notes_.clear();
    return true;
}

void LocalCollector::FillProgress(ProgressSnapshot& snapshot) const {
    // next_ never passes paths_.size(), so the difference cannot wrap.
    snapshot.queued = static_cast<std::int64_t>(paths_.size() - next_);
}

void LocalCollector::HandlePath(const std::string& path) {
    if (path.empty()) return;
    // The path below the folder, encoded where a name cannot stand in a URL
    // as it is.
    const std::string_view below = std::string_view(path).substr(std::min(folder_.size(), path.size()));
    // The part below the folder is the path past folder_'s length. The min keeps a path shorter
    // than the folder in range, giving an empty rest.
    std::string url = prefix_ + FileUrlPath(below);

    RunCounters& counters = Counters();
    // CheckFolderURL may change url through the pointer. An ignored URL is counted; a refused one
    // is dropped without a count.
    switch (rules_->CheckFolderURL(&url, maxLength_)) {
    case AdmissionRules::FolderVerdict::Ignored: ++counters.ignored; return;
    case AdmissionRules::FolderVerdict::Refused: return;
    case AdmissionRules::FolderVerdict::Admitted: break;
    }

    // A file removed (or replaced by something that is not a file, or by a
    // link out of the folder) since the listing is no page of the site any
    // more.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    // Unless links are followed, a path that has since become a link out of the folder is dropped.
    if (!followLinks_) {
        struct stat link {};
        if (::lstat(path.c_str(), &link) != 0 || (S_ISLNK(link.st_mode) && LeadsOutside(path, realFolder_))) return;
    }

    ++counters.admitted;
    ShowCollected();
    SiteMapItemPtr item = cvSiteMapItem::New();
    item->SetURL(url);
    // With SetLastMod on, the file's own modification date is used; otherwise today's date.
    item->SetLastMod(setLastMod_ ? FileDateText(st) : Environment().today());
    const std::string text = DecodePageText(ReadTextFile(path));
    // Relative image, alternate and canonical links of a file resolve
    // against its URL, as they would when the site serves it.
    PageLinks self = ReadPageExtrasAndCanonicals(text, url);
    // A canonical link to another page is counted, listed and noted, and the page is not added. A
    // canonical on another host, or conflicting links, only list the page.
    if (respectCanonical_) {
        const PageDirectives page = ReadPageDirectives(text, {}, url, self.canonicals);
        switch (page.canonical) {
        case CanonicalKind::Elsewhere:
            ++counters.canonicalElsewhere;
            AddListEntry(canonicalList_, url, Words(report::kCanonical, page.canonicalURL));
            notes_.push_back({url, CrawlNoteKind::Canonical, page.canonicalURL});
            return;
        case CanonicalKind::OtherHost:
            ++counters.canonicalOtherHost;
            AddListEntry(otherHostList_, url, Words(report::kCanonical, page.canonicalURL));
            break;
        case CanonicalKind::Conflicting:
            AddListEntry(conflictList_, url, Words(report::kCanonicalLinks, page.canonicalURL));
            break;
        case CanonicalKind::None:
        case CanonicalKind::Self: break;
        }
    }
    item->SetChangeFreq(changeFreq_);
    item->SetDescription(GetMetaDescription(text));
    item->SetKeywords(GetMetaKeywords(text));
    item->SetLinkFoundOn("Local Folder Scan");
    item->SetPageSize(CharacterCount(text));
    item->SetTitle(GetTitleTag(text));
    item->SetAlternates(std::move(self.extras.alternates));
    item->SetImages(std::move(self.extras.images));
    NoteMissingTags(*item);
    RunList().Add(std::move(item));
}

} // namespace varnolt
