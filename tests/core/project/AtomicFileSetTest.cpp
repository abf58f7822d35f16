#include "project/AtomicFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fcntl.h>
#include <linux/magic.h>
#include <string>
#include <sys/mman.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <vector>

#include "TestPaths.h"

namespace varnolt {
namespace {

using test::TempDir;

constexpr std::size_t kMB = 1u << 20;

// How many of the pages of [from, from + length) of a file are in the page
// cache.
std::size_t CachedPages(const std::filesystem::path& file, std::size_t from, std::size_t length) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return SIZE_MAX;
    void* map = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, fd, static_cast<off_t>(from));
    ::close(fd);
    if (map == MAP_FAILED) return SIZE_MAX;
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> resident((length + page - 1) / page);
    std::size_t cached = SIZE_MAX;
    if (::mincore(map, length, resident.data()) == 0) {
        cached = 0;
        for (const unsigned char r : resident) cached += r & 1;
    }
    ::munmap(map, length);
    return cached;
}

// Bytes that tell each file and each megabyte of it apart.
std::string Content(std::size_t file, std::size_t megabytes) {
    std::string bytes;
    bytes.reserve(megabytes * kMB);
    for (std::size_t m = 0; m < megabytes; ++m) bytes.append(kMB, static_cast<char>('a' + (file * 7 + m) % 26));
    return bytes;
}

// A set of many large files (a sitemap of millions of URLs) must not keep
// them all in the page cache: the kernel would take fresh memory for every
// byte written. Files the set finished two files ago are written to disk and
// dropped; every file still reads back whole once the set is committed.
TEST(AtomicFileSetTest, LargeSetDropsWhatItWroteEarlierFromThePageCache) {
    TempDir dir;
    struct statfs fs {};
    ASSERT_EQ(::statfs(dir.path().c_str(), &fs), 0);
    if (fs.f_type == TMPFS_MAGIC || fs.f_type == RAMFS_MAGIC) GTEST_SKIP() << "the folder's files live in memory only";

    const std::vector<std::size_t> sizes = {3, 2, 3, 3, 4, 3};
    AtomicFileSet set;
    std::string error;
    for (std::size_t f = 0; f < sizes.size(); ++f) {
        AtomicFile* file = set.Add((dir / ("part-" + std::to_string(f))).string(), 0644, &error);
        ASSERT_NE(file, nullptr) << error;
        const std::string bytes = Content(f, sizes[f]);
        for (std::size_t at = 0; at < bytes.size(); at += kMB)
            ASSERT_TRUE(file->Write(bytes.data() + at, kMB, &error)) << error;
        ASSERT_TRUE(set.Finish(*file, &error)) << error;
    }
    ASSERT_TRUE(set.Commit(&error)) << error;

    for (std::size_t f = 0; f + 2 < sizes.size(); ++f)
        EXPECT_EQ(CachedPages(dir / ("part-" + std::to_string(f)), 0, sizes[f] * kMB), 0u) << "file " << f;

    for (std::size_t f = 0; f < sizes.size(); ++f)
        EXPECT_EQ(test::ReadFile(dir / ("part-" + std::to_string(f))), Content(f, sizes[f])) << "file " << f;
}

} // namespace
} // namespace varnolt
