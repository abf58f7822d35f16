#include "project/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace varnolt {
namespace {

constexpr std::string_view kTempMark = ".tmp-";
constexpr std::size_t kRandomChars = 6;
// Once this much more is written, the kernel is asked to start putting it
// on disk, so that the final flush has little left to wait for.
constexpr std::uint64_t kWritebackChunk = 8u << 20;
constexpr std::uint64_t kMinWriteback = 1u << 20;
// Finished files of a set still left in the page cache while the next ones
// are written: the disk always has this many queued.
constexpr std::size_t kFilesInFlight = 2;

std::string SystemError(const std::string& what, int err) { return what + ": " + std::strerror(err); }

std::string FolderOf(const std::string& path) {
    const std::filesystem::path p(path);
    return p.has_parent_path() ? p.parent_path().string() : std::string(".");
}

std::string FileNameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// Six random letters and digits for a temporary name.
std::string RandomSuffix() {
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 random{std::random_device{}() ^ static_cast<std::uint64_t>(::getpid())};
    std::string s(kRandomChars, 'x');
    for (char& c : s) c = kChars[random() % (sizeof kChars - 1)];
    return s;
}

// The process's umask, read once: reading it means setting it, which is
// not safe while other threads create files.
mode_t ProcessUmask() {
    static const mode_t mask = [] {
        const mode_t m = ::umask(0);
        ::umask(m);
        return m;
    }();
    return mask;
}

bool IsRandomChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Flushes a folder's entries (new names) to disk; failures are not
// reported, as the files themselves are already safe.
void SyncFolder(const std::string& folder) {
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

// Removes the temporary files of the named targets from a folder: what
// earlier writes that never finished left behind.
void RemoveStaleTemporaries(const std::string& folder, const std::set<std::string>& targets) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name.size() < 1 + kTempMark.size() + kRandomChars + 1 || name[0] != '.') continue;
        const std::string_view target = name.substr(1, name.size() - 1 - kTempMark.size() - kRandomChars);
        if (targets.count(std::string(target)) && IsTemporaryFileOf(name, target)) ::unlinkat(dirFd, entry->d_name, 0);
    }
    ::closedir(dir);
}

// Waits until the range (to the end of the file when length is 0) is on the
// disk, then lets the page cache drop it.
void WaitAndDropCached(int fd, off_t from, off_t length) {
    if (::sync_file_range(fd, from, length,
                          SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER) == 0)
        ::posix_fadvise(fd, from, length, POSIX_FADV_DONTNEED);
}

} // namespace

bool IsTemporaryFileOf(std::string_view fileName, std::string_view targetName) {
    if (fileName.size() != 1 + targetName.size() + kTempMark.size() + kRandomChars) return false;
    if (fileName[0] != '.' || fileName.substr(1, targetName.size()) != targetName) return false;
    if (fileName.substr(1 + targetName.size(), kTempMark.size()) != kTempMark) return false;
    for (char c : fileName.substr(fileName.size() - kRandomChars))
        if (!IsRandomChar(c)) return false;
    return true;
}

bool NamesSameFile(const std::string& first, const std::string& second) {
    if (first.empty() || second.empty()) return false;
    struct stat a {};
    struct stat b {};
    const bool haveFirst = ::stat(first.c_str(), &a) == 0;
    const bool haveSecond = ::stat(second.c_str(), &b) == 0;
    if (haveFirst && haveSecond) return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    if (haveFirst != haveSecond) return false;
    std::error_code ec1, ec2;
    const auto p1 = std::filesystem::weakly_canonical(std::filesystem::absolute(first, ec1), ec1);
    const auto p2 = std::filesystem::weakly_canonical(std::filesystem::absolute(second, ec2), ec2);
    return !ec1 && !ec2 && p1 == p2;
}

AtomicFile::~AtomicFile() { Discard(); }

void AtomicFile::Discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (dropFd_ >= 0) {
        ::close(dropFd_);
        dropFd_ = -1;
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
}

bool AtomicFile::Open(const std::string& target, mode_t newFileMode, std::string* error, bool ownerOnly) {
    Discard();
    written_ = flushedTo_ = previousTo_ = droppedTo_ = 0;
    namespace fs = std::filesystem;
    target_ = target;
    struct stat st {};
    bool exists = ::lstat(target_.c_str(), &st) == 0;
    if (exists && S_ISLNK(st.st_mode)) {
        // Saving through a symbolic link replaces the file it points to, not the link.
        std::error_code ec;
        const fs::path resolved = fs::weakly_canonical(fs::path(target), ec);
        if (!ec) target_ = resolved.string();
        exists = ::stat(target_.c_str(), &st) == 0;
    }
    if (exists && S_ISDIR(st.st_mode)) {
        *error = "\"" + target_ + "\" is a folder";
        return false;
    }

    const std::string folder = FolderOf(target_);
    const std::string prefix = (fs::path(folder) / ("." + FileNameOf(target_) + std::string(kTempMark))).string();
    // Created with its final permissions: those of the file it replaces, or
    // newFileMode less the umask.
    const mode_t mode = ownerOnly ? 0600 : exists ? (st.st_mode & 07777) : newFileMode;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temp = prefix + RandomSuffix();
        fd_ = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd_ >= 0) {
            temp_ = std::move(temp);
            break;
        }
        if (errno != EEXIST) break;
    }
    if (fd_ < 0) {
        *error = SystemError("cannot create \"" + target_ + "\"", errno);
        return false;
    }
    // The umask does not apply to a replaced file's own bits. A failure is
    // not fatal: the content can still be written safely.
    if ((exists || ownerOnly) && (mode & ~ProcessUmask()) != mode) ::fchmod(fd_, mode);
    return true;
}

bool AtomicFile::Write(const char* data, std::size_t size, std::string* error) {
    if (fd_ < 0) {
        *error = "cannot write \"" + target_ + "\"";
        return false;
    }
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            *error = SystemError("cannot write \"" + target_ + "\"", errno);
            Discard();
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
        written_ += static_cast<std::uint64_t>(n);
    }
    if (written_ - flushedTo_ >= kWritebackChunk) StartWriteback(false);
    return true;
}

void AtomicFile::StartWriteback(bool all) {
    // Only a hint: the final flush to disk is what counts. Small files are
    // left to the kernel, which writes many of them together.
    if (written_ - flushedTo_ < kMinWriteback) return;
    ::sync_file_range(fd_, static_cast<off_t>(flushedTo_), all ? 0 : static_cast<off_t>(written_ - flushedTo_),
                      SYNC_FILE_RANGE_WRITE);
    // A file that Commit flushes anyway waits for the range handed to the
    // disk two ranges ago (so that the disk always has the next one queued)
    // and lets the page cache drop it. A large save then keeps taking the
    // same few megabytes of page cache instead of fresh memory for the whole
    // file, which costs more kernel time than the writing itself (most on
    // virtual machines that give freed memory back to their host), and
    // leaves the final flush little to wait for. Files of a set are not
    // flushed, and a set waits only across its files (see
    // AtomicFileSet::Finish): within one file of tens of megabytes (a text
    // sitemap of a million URLs) the waits cost more than they saved.
    if (!inSet_ && previousTo_ > droppedTo_) {
        WaitAndDropCached(fd_, static_cast<off_t>(droppedTo_), static_cast<off_t>(previousTo_ - droppedTo_));
        droppedTo_ = previousTo_;
    }
    previousTo_ = flushedTo_;
    flushedTo_ = written_;
}

bool AtomicFile::Commit(std::string* error) {
    if (fd_ < 0) {
        *error = "cannot write \"" + target_ + "\"";
        return false;
    }
    if (::fsync(fd_) != 0) {
        *error = SystemError("cannot write \"" + target_ + "\" to disk", errno);
        Discard();
        return false;
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        *error = SystemError("cannot write \"" + target_ + "\"", errno);
        Discard();
        return false;
    }
    if (!Publish(error)) return false;
    const std::string folder = FolderOf(target_);
    SyncFolder(folder);
    RemoveStaleTemporaries(folder, {FileNameOf(target_)});
    return true;
}

bool AtomicFile::Finish(std::string* error) {
    if (fd_ < 0) {
        *error = "cannot write \"" + target_ + "\"";
        return false;
    }
    StartWriteback(true);
    // Bytes handed to the disk are dropped from the page cache later, when
    // the set has finished a few more files; that needs a descriptor.
    if (inSet_ && flushedTo_ > droppedTo_) dropFd_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        *error = SystemError("cannot write \"" + target_ + "\"", errno);
        Discard();
        return false;
    }
    return true;
}

void AtomicFile::DropCached() {
    if (dropFd_ < 0) return;
    WaitAndDropCached(dropFd_, static_cast<off_t>(droppedTo_), 0);
    ::close(dropFd_);
    dropFd_ = -1;
}

bool AtomicFile::Publish(std::string* error) {
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        *error = SystemError("cannot replace \"" + target_ + "\"", errno);
        Discard();
        return false;
    }
    temp_.clear();
    return true;
}

AtomicFile* AtomicFileSet::Add(const std::string& target, mode_t newFileMode, std::string* error) {
    auto file = std::make_unique<AtomicFile>();
    file->inSet_ = true;
    if (!file->Open(target, newFileMode, error)) return nullptr;
    files_.push_back(std::move(file));
    return files_.back().get();
}

bool AtomicFileSet::Finish(AtomicFile& file, std::string* error) {
    if (!file.Finish(error)) return false;
    // A set as large as a sitemap of millions of URLs would otherwise fill
    // the page cache with all its files (fresh memory, which costs the
    // kernel more than the writing), and then leave the kernel to write
    // them out all at once. Each file handed to the disk is waited for and
    // dropped from the page cache once the set has finished kFilesInFlight
    // more, so the set keeps reusing a few files' worth of page cache.
    // Small files (HTML pages) are not handed to the disk one by one and
    // are not waited for.
    if (file.dropFd_ >= 0) toDrop_.push_back(&file);
    if (toDrop_.size() > kFilesInFlight) {
        toDrop_.front()->DropCached();
        toDrop_.erase(toDrop_.begin());
    }
    return true;
}

bool AtomicFileSet::Commit(std::string* error) {
    std::map<std::string, std::set<std::string>> targets; // folder: file names
    for (const auto& file : files_) {
        if (file->fd_ >= 0 || file->temp_.empty()) {
            *error = "cannot write \"" + file->target_ + "\"";
            Discard();
            return false;
        }
        targets[FolderOf(file->target_)].insert(FileNameOf(file->target_));
    }
    // No flush of the files themselves: a set can hold tens of thousands of
    // pages that the generator can write again from the project, and a
    // flush of each (or of the whole file system) costs several times the
    // writing. What the set guarantees is that a failed or stopped write
    // never replaces a previous file; the renames come only after every
    // file was written and closed without an error.
    for (auto it = files_.rbegin(); it != files_.rend(); ++it) {
        if (!(*it)->Publish(error)) {
            Discard();
            return false;
        }
    }
    for (const auto& [folder, names] : targets) {
        SyncFolder(folder);
        RemoveStaleTemporaries(folder, names);
    }
    toDrop_.clear();
    files_.clear();
    return true;
}

void AtomicFileSet::Discard() {
    toDrop_.clear();
    files_.clear();
}

} // namespace varnolt
