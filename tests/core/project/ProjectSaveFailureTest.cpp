#include <gtest/gtest.h>

#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "FileSizeLimit.h"
#include "TestPaths.h"
#include "model/DorvaneProject.h"
#include "project/ProjectFile.h"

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
        auto item = cvSiteMapItem::New();
        item->SetURL("http://example.com/a/fairly/long/path/page" + std::to_string(i) + ".html");
        item->SetTitle("A title that takes some room in the file");
        p.SiteMap().Add(item);
    }
    p.SetFTPHost("new.example");
}

// While it lives, no further file can be opened: the open-file limit is
// lowered to the descriptors already in use, which binds root too.
class NoMoreOpenFiles {
public:
    NoMoreOpenFiles() {
        getrlimit(RLIMIT_NOFILE, &old_);
        const int next = ::open("/dev/null", O_RDONLY); // the lowest free descriptor
        ::close(next);
        rlimit lower = old_;
        lower.rlim_cur = static_cast<rlim_t>(next);
        setrlimit(RLIMIT_NOFILE, &lower);
    }
    ~NoMoreOpenFiles() { setrlimit(RLIMIT_NOFILE, &old_); }

private:
    rlimit old_{};
};

// Saves and returns the failure's text; empty when the save succeeded.
std::string SaveFailure(DorvaneProject& p, const std::string& file) {
    try {
        SaveToXML(p, file);
    } catch (const ProjectFileError& e) {
        return e.what();
    }
    return "";
}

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
        const std::string error = SaveFailure(p, c.target.string());
        EXPECT_TRUE(p.Dirty());
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }

    {
        // The disk "fills up" in the middle of writing the new content.
        DorvaneProject p;
        Fill(p);
        std::string error;
        {
            FileSizeLimit limit(64 * 1024);
            error = SaveFailure(p, file.string());
        }
        EXPECT_TRUE(p.Dirty());
        EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
        EXPECT_EQ(ReadFile(file), oldContent);
    }
    // No temporary file is left behind: p.vlt, folder.vlt, plainfile.
    EXPECT_EQ(FilesIn(dir.path()), 3u);
}

TEST(ProjectSave, NewFileThatCannotBeCreatedKeepsOldFile) {
    TempDir dir;
    WriteFile(dir / "p.vlt", "old");
    DorvaneProject p;
    p.SetFTPHost("x");
    // Only the save runs under the limit: the sanitizers' own checks open
    // files too, so the failure is looked at once the limit is lifted. The
    // undefined-behaviour sanitizer checks an error's type the first time
    // one is made, through a pipe: one is made before the limit.
    ProjectFileError("before the limit");
    std::exception_ptr failure;
    {
        NoMoreOpenFiles limit;
        try {
            SaveToXML(p, (dir / "p.vlt").string());
        } catch (...) {
            failure = std::current_exception();
        }
    }
    ASSERT_TRUE(failure);
    std::string error;
    try {
        std::rethrow_exception(failure);
    } catch (const ProjectFileError& e) {
        error = e.what();
    }
    EXPECT_TRUE(p.Dirty());
    EXPECT_NE(error.find("p.vlt"), std::string::npos) << error;
    EXPECT_EQ(ReadFile(dir / "p.vlt"), "old");
    EXPECT_EQ(FilesIn(dir.path()), 1u);
}

TEST(ProjectSave, ReplacedFileKeepsItsPermissionsNewFileWithPasswordIsPrivate) {
    TempDir dir;
    DorvaneProject p;
    const auto shared = dir / "shared.vlt";
    WriteFile(shared, "old");
    std::filesystem::permissions(shared, std::filesystem::perms(0644));
    ASSERT_TRUE(SaveToXML(p, shared.string()));
    EXPECT_EQ(std::filesystem::status(shared).permissions(), std::filesystem::perms(0644));

    p.SetFTPPassword("secret");
    const auto fresh = dir / "fresh.vlt";
    ASSERT_TRUE(SaveToXML(p, fresh.string()));
    EXPECT_EQ(std::filesystem::status(fresh).permissions() &
                  (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
}

TEST(ProjectSave, SuccessfulSaveRemovesLeftOversOfInterruptedSavesOfThatFileOnly) {
    TempDir dir;
    const auto file = dir / "p.vlt";
    // What a save killed half way leaves: its temporary file beside the target.
    const std::vector<std::string> stale = {".p.vlt.tmp-Ab3xZ9", ".p.vlt.tmp-000000"};
    const std::vector<std::string> kept = {
        ".other.vlt.tmp-Ab3xZ9", // another project's
        ".p.vlt.tmp-Ab3xZ",      // not the pattern: five characters
        ".p.vlt.tmp-Ab3xZ9.bak", // not the pattern: more after it
        "p.vlt.tmp-Ab3xZ9",      // not hidden
        ".p.vlt.tmp-Ab3-Z9",     // not a letter or digit
    };
    for (const auto& name : stale) WriteFile(dir / name, "half a project");
    for (const auto& name : kept) WriteFile(dir / name, "someone else's");

    DorvaneProject p;
    p.SetFTPHost("x");
    // A failed save removes nothing but its own temporary file.
    {
        Fill(p);
        FileSizeLimit limit(64 * 1024);
        EXPECT_FALSE(SaveFailure(p, file.string()).empty());
    }
    for (const auto& name : stale) EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
    EXPECT_EQ(FilesIn(dir.path()), stale.size() + kept.size());

    ASSERT_TRUE(SaveToXML(p, file.string()));
    for (const auto& name : stale) EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
    for (const auto& name : kept) EXPECT_EQ(ReadFile(dir / name), "someone else's") << name;
    EXPECT_EQ(FilesIn(dir.path()), kept.size() + 1);
}
