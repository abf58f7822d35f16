#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "TestPaths.h"
#include "model/DorvaneProject.h"

using namespace varnolt;
using namespace varnolt::test;

namespace {

std::size_t FilesIn(const std::filesystem::path& folder) {
    std::size_t n = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        (void)e;
        ++n;
    }
    return n;
}

// A changed project with enough items to need many writes.
void Fill(DorvaneProject& p) {
    for (int i = 0; i < 20000; ++i) {
        auto item = std::make_shared<cvSiteMapItem>();
        item->SetURL("http://example.com/a/fairly/long/path/page" + std::to_string(i) + ".html");
        item->SetTitle("A title that takes some room in the file");
        p.SiteMap().Add(item);
    }
    p.SetFTPHost("new.example");
}

// Lowers the file size limit for the life of the object.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lower = old_;
        lower.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

} // namespace

TEST(ProjectSave, FailedWriteKeepsOldFileAndLeavesProjectChanged) {
    TempDir dir;
    const auto file = dir / "p.vlt";
    const std::string oldContent = "<?xml version=\"1.0\"?><SiteMapVarnoltProject/>\n";
    WriteFile(file, oldContent);

    struct Case {
        const char* name;
        std::filesystem::path target;
        const char* expected;
    };
    std::filesystem::create_directory(dir / "folder.vlt");
    WriteFile(dir / "plainfile", "x");
    const Case cases[] = {
        {"folder does not exist", dir / "missing" / "p.vlt", "No such file"},
        {"target is a folder", dir / "folder.vlt", "is a folder"},
        {"parent is a file", dir / "plainfile" / "p.vlt", "Not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DorvaneProject p;
        p.SetFTPHost("x");
        std::string error;
        EXPECT_FALSE(p.SaveToXML(c.target.string(), &error));
        EXPECT_TRUE(p.Dirty());
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }

    {
        // The disk "fills up" in the middle of writing the new content.
        DorvaneProject p;
        Fill(p);
        std::string error;
        bool saved;
        {
            FileSizeLimit limit(64 * 1024);
            saved = p.SaveToXML(file.string(), &error);
        }
        EXPECT_FALSE(saved);
        EXPECT_TRUE(p.Dirty());
        EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
        EXPECT_EQ(ReadFile(file), oldContent);
    }
    // No temporary file is left behind: p.vlt, folder.vlt, plainfile.
    EXPECT_EQ(FilesIn(dir.path()), 3u);
}

TEST(ProjectSave, ReadOnlyFolderKeepsOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    TempDir dir;
    const auto folder = dir / "ro";
    std::filesystem::create_directory(folder);
    WriteFile(folder / "p.vlt", "old");
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_exec);
    DorvaneProject p;
    p.SetFTPHost("x");
    std::string error;
    EXPECT_FALSE(p.SaveToXML((folder / "p.vlt").string(), &error));
    EXPECT_TRUE(p.Dirty());
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadFile(folder / "p.vlt"), "old");
}

TEST(ProjectSave, ReplacedFileKeepsItsPermissionsNewFileWithPasswordIsPrivate) {
    TempDir dir;
    DorvaneProject p;
    const auto shared = dir / "shared.vlt";
    WriteFile(shared, "old");
    std::filesystem::permissions(shared, std::filesystem::perms(0644));
    ASSERT_TRUE(p.SaveToXML(shared.string()));
    EXPECT_EQ(std::filesystem::status(shared).permissions(), std::filesystem::perms(0644));

    p.SetFTPPassword("secret");
    const auto fresh = dir / "fresh.vlt";
    ASSERT_TRUE(p.SaveToXML(fresh.string()));
    EXPECT_EQ(std::filesystem::status(fresh).permissions() &
                  (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
}
