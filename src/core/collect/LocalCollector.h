#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "collect/AdmissionRules.h"
#include "collect/CollectionRun.h"

namespace varnolt {

inline constexpr const char* kLocalInputTitle = "Input Required!";
inline constexpr const char* kLocalNoFolder = "Please select a starting folder to continue!";
inline constexpr const char* kLocalShortPrefix =
    "Please enter a full URL Prefix for your files (include http:// and trailing /)";
// Report section of the files and folders the system refused to open
// because their path is longer than it allows.
inline constexpr const char* kLocalTooLongTitle = "Paths Too Long to Read (not mapped):";

// Every file below `folder` (which ends with "/"): the folder's own files
// first, then those of each folder ListSubfolders gives, in that order.
// Entries are taken in name order; only regular files are listed (links to
// them included), so FIFOs and devices are never opened. Paths the system
// refuses as too long (ENAMETOOLONG) are added to *tooLong when given.
std::vector<std::string> ListFiles(const std::string& folder, bool recursive,
                                   std::vector<std::string>* tooLong = nullptr);
// The folders below F: its direct subfolders in name order, then for each of
// them, in that order, its own ListSubfolders. A folder already visited
// (same device and inode, as through a link to an ancestor) is not entered
// again; entries that cannot be read are passed over (those too long for
// the system are added to *tooLong when given).
std::vector<std::string> ListSubfolders(const std::string& folder, std::vector<std::string>* tooLong = nullptr);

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
    std::vector<std::string> paths_;
    std::vector<std::string> tooLong_; // paths the listing could not reach
    std::size_t next_ = 0;
    bool respectCanonical_ = true;
    std::vector<CrawlNote> notes_;
    std::string canonicalList_;
    std::string otherHostList_;
    std::string conflictList_;
};

} // namespace varnolt
