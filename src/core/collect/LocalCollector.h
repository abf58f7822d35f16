#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "collect/AdmissionRules.h"
#include "collect/CollectionRun.h"

namespace varnolt {

inline constexpr TextId kLocalInputTitle = VARNOLT_TR("LocalCollector", "Input Required!");
inline constexpr TextId kLocalNoFolder = VARNOLT_TR("LocalCollector", "Please select a starting folder to continue!");
inline constexpr TextId kLocalShortPrefix =
    VARNOLT_TR("LocalCollector", "Please enter a full URL Prefix for your files (include http:// and trailing /)");

// How a folder walk treats what it meets.
struct FolderWalk {
    // Symbolic links that lead out of the walked folder (to /etc/passwd, to
    // another part of the disk) are followed; off, they are passed over and
    // listed in *outsideLinks when given. Links that stay inside are always
    // followed.
    bool followOutsideLinks = false;
    // Paths the system refuses as too long (ENAMETOOLONG).
    std::vector<std::string>* tooLong = nullptr;
    std::vector<std::string>* outsideLinks = nullptr;
};

// Every file below `folder` (which ends with "/"): the folder's own files
// first, then those of each folder ListSubfolders gives, in that order.
// Entries are taken in name order; only regular files are listed (links to
// them included, within the rules of `walk`), so FIFOs and devices are never
// opened.
std::vector<std::string> ListFiles(const std::string& folder, bool recursive, const FolderWalk& walk = {});
// The folders below F: its direct subfolders in name order, then for each of
// them, in that order, its own ListSubfolders. A folder already visited
// (same device and inode, as through a link to an ancestor) is not entered
// again; entries that cannot be read are passed over.
std::vector<std::string> ListSubfolders(const std::string& folder, const FolderWalk& walk = {});

// True when path, its links resolved, lies outside the folder whose
// resolved path is `realFolder` (or cannot be resolved at all).
bool LeadsOutside(const std::string& path, const std::string& realFolder);

// Collects the pages of a folder on this machine under a URL prefix, from
// the project's Local... settings. With RespectCanonical on, a file whose
// canonical link names another page of the site is read but not listed. Start() checks the input and lists every
// file; each Step() handles files (one unit each) and then merges the
// results into the project's site map.
class LocalCollector final : public CollectionRun {
public:
    LocalCollector(DorvaneProject& project, RunEnvironment env);

    const std::vector<std::string>& Paths() const { return paths_; }
    const std::string& FolderText() const { return folder_; }

protected:
    // The start checks, the prefix mended (backslashes to "/", closing "/";
    // stored back in LocalURLPrefix), the report begun and the file list
    // built.
    std::optional<UserMessage> Open() override;
    bool Collect(BudgetMeter& meter) override;
    void FillProgress(ProgressSnapshot& snapshot) const override;

private:
    void HandlePath(const std::string& path);
    void WriteSections(Report& report) const;

    DorvaneProject& project_;
    std::optional<AdmissionRules> rules_;
    std::string folder_;
    std::string prefix_;
    std::string changeFreq_;
    long maxLength_ = 100;
    bool setLastMod_ = true;
    bool followLinks_ = false;
    std::vector<std::string> paths_;
    std::vector<std::string> tooLong_;      // paths the listing could not reach
    std::vector<std::string> outsideLinks_; // links out of the folder, not followed
    std::string realFolder_;                // folder_ with its links resolved
    std::size_t next_ = 0;
    bool respectCanonical_ = true;
    std::vector<CrawlNote> notes_;
    Report canonicalList_;
    Report otherHostList_;
    Report conflictList_;
};

} // namespace varnolt
