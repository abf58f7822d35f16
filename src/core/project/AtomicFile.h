#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace varnolt {

// Replaces a file as a whole or not at all: the content goes to a temporary
// file ".NAME.tmp-XXXXXX" in the target's folder, which is flushed to disk
// and then renamed over the target. Until Commit succeeds the target is
// untouched; a writer destroyed without a successful Commit removes its
// temporary file. A successful Commit also removes the temporary files that
// earlier, interrupted writes of the same target left behind (a crash, a
// killed process), and only those.
class AtomicFile {
public:
    AtomicFile() = default;
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary file beside target. A replaced file keeps its
    // permission bits; a new file gets newFileMode (less the umask). With
    // ownerOnly the file, new or replaced, is readable and writable by its
    // owner alone (it holds a secret).
    bool Open(const std::string& target, mode_t newFileMode, std::string* error, bool ownerOnly = false);
    bool Write(const char* data, std::size_t size, std::string* error);
    // Flushes to disk and renames over the target.
    bool Commit(std::string* error);

    // The open temporary file, for writers that stream through a library of
    // their own (zlib on a dup of it); -1 when not open.
    int Descriptor() const { return fd_; }
    // The file that Commit replaces (a symbolic link resolved).
    const std::string& Target() const { return target_; }

    // Removes the temporary file without touching the target.
    void Discard();

private:
    friend class AtomicFileSet;
    // Ends the content: starts writing it to disk and closes the temporary
    // file, which stays until Publish or Discard.
    bool Finish(std::string* error);
    // Renames the finished temporary file over the target.
    bool Publish(std::string* error);
    void StartWriteback(bool all);
    // Waits until the finished file's bytes are on disk and lets the page
    // cache drop them (see AtomicFileSet::Finish).
    void DropCached();

    int fd_ = -1;
    std::string target_;
    std::string temp_;
    std::uint64_t written_ = 0;
    std::uint64_t flushedTo_ = 0;
    // Where the range handed to the disk before the last one ended, and
    // where the bytes the page cache was told to drop end (see
    // StartWriteback).
    std::uint64_t previousTo_ = 0;
    std::uint64_t droppedTo_ = 0;
    // A finished file of a set that was handed to the disk keeps a second
    // descriptor until DropCached, which needs one.
    int dropFd_ = -1;
    bool inSet_ = false;
};

// Files that replace their targets together: every file is written whole
// under its temporary name first; Commit renames them into place only when
// all of them were written and closed without an error, so a failure in any file (a full disk, a
// file-size limit) leaves every previous target as it was. Destroyed or
// discarded without a successful Commit, the set removes all its temporary
// files.
class AtomicFileSet {
public:
    AtomicFileSet() = default;
    AtomicFileSet(const AtomicFileSet&) = delete;
    AtomicFileSet& operator=(const AtomicFileSet&) = delete;

    // Opens the next file of the set; nullptr and *error when it cannot.
    AtomicFile* Add(const std::string& target, mode_t newFileMode, std::string* error);
    // The file's content is complete (its descriptor is closed).
    bool Finish(AtomicFile& file, std::string* error);
    // Renames the files into place (the first one added last), flushes
    // their folders and removes stale temporary files of their targets.
    // All files must be finished.
    bool Commit(std::string* error);
    void Discard();
    std::size_t Size() const { return files_.size(); }

private:
    std::vector<std::unique_ptr<AtomicFile>> files_;
    // Finished files whose bytes the page cache may drop once they are on
    // disk, oldest first.
    std::vector<AtomicFile*> toDrop_;
};

// True when the two paths name one file: the same file on disk (links
// followed), or, for paths not there yet, the same absolute path once the
// links of their existing folders are resolved. Writers use it to refuse an
// output that would replace one of their inputs.
bool NamesSameFile(const std::string& first, const std::string& second);

// True when fileName is the name of a temporary file that AtomicFile makes
// for a target named targetName.
bool IsTemporaryFileOf(std::string_view fileName, std::string_view targetName);

} // namespace varnolt
