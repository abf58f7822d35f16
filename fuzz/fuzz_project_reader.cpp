// The project file reader, fed the bytes as a file: once through the fast
// scanner (libxml2 taking over whatever it refuses) and once through libxml2
// alone. Neither may crash, and both must read the same settings and items
// or fail with the same message.

#include <sys/mman.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "FuzzInput.h"
#include "model/DorvaneProject.h"
#include "project/ProjectFields.h"
#include "project/ProjectFileError.h"
#include "project/ProjectReader.h"

using namespace varnolt;

namespace {

// One in-memory file for the whole run, rewritten for every input.
const std::string& ProjectPath(const std::uint8_t* data, std::size_t size) {
    // The in-memory file is created on the first call only and then reused for every input. Its
    // /proc/self/fd path lets the reader open it by name like any other file. If creation fails,
    // fd stays negative and every later call fails too.
    static const int fd = memfd_create("project.vlt", MFD_CLOEXEC);
    static const std::string path = "/proc/self/fd/" + std::to_string(fd);
    // The file is emptied first. Without this, an input shorter than the one before would leave
    // the old tail in the file and the readers would see both.
    if (fd < 0 || ftruncate(fd, 0) != 0) fuzz::Fail("no in-memory file");
    std::size_t done = 0;
    // pwrite may write fewer bytes than asked, so this loops until all size bytes are in. Explicit
    // offsets mean the file position plays no part. A zero-size input writes nothing and leaves an
    // empty file.
    while (done < size) {
        const ssize_t n = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
        if (n <= 0) fuzz::Fail("cannot write the in-memory file");
        done += static_cast<std::size_t>(n);
    }
    return path;
}

// Success becomes nullopt and a ProjectFileError becomes its message, so the two runs' outcomes
// compare with a single !=. Any other exception is not caught and ends the run.
std::optional<std::string> Load(DorvaneProject& project, const std::string& path, bool allowFast) {
    try {
        ReadProjectFile(project, path, allowFast);
        return std::nullopt;
    } catch (const ProjectFileError& e) {
        return std::string(e.what());
    }
}

// For each setting, the comparison goes through the getter member pointer that matches the
// setting's kind. The namespace is checked last.
bool SameSettings(const DorvaneProject& a, const DorvaneProject& b) {
    for (const ProjectSetting& s : ProjectSettingsWriteOrder()) {
        switch (s.kind) {
        case ProjectSetting::Kind::Text:
            if ((a.*s.getText)() != (b.*s.getText)()) return false;
            break;
        case ProjectSetting::Kind::Bool:
            if ((a.*s.getBool)() != (b.*s.getBool)()) return false;
            break;
        case ProjectSetting::Kind::Date:
            if ((a.*s.getDate)() != (b.*s.getDate)()) return false;
            break;
        }
    }
    return a.XMLNamespace() == b.XMLNamespace();
}

bool SameItem(const cvSiteMapItem& a, const cvSiteMapItem& b) {
    return a.URL() == b.URL() && a.LastMod() == b.LastMod() && a.ChangeFreq() == b.ChangeFreq() &&
           a.Title() == b.Title() && a.Keywords() == b.Keywords() && a.Description() == b.Description() &&
           a.PageSize() == b.PageSize() && a.Status() == b.Status() && a.Details() == b.Details() &&
           a.LinkFoundOn() == b.LinkFoundOn() && a.OnYahoo() == b.OnYahoo() && a.OnGoogle() == b.OnGoogle() &&
           a.Priority() == b.Priority();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = ProjectPath(data, size);
    DorvaneProject fast;
    DorvaneProject full;
    // Both loads read the same unchanged file: first with the fast scanner allowed, then with
    // libxml2 alone.
    const auto fastError = Load(fast, path, true);
    const auto fullError = Load(full, path, false);
    if (fastError != fullError) fuzz::Fail("the two readers end differently");
    if (!SameSettings(fast, full)) fuzz::Fail("the two readers read different settings");
    if (fast.SiteMap().Count() != full.SiteMap().Count())
        fuzz::Fail("the two readers read a different number of items");
    // Items are indexed from 1 up to Count inclusive.
    for (std::int32_t i = 1; i <= fast.SiteMap().Count(); ++i) {
        if (!SameItem(*fast.SiteMap().Items(i), *full.SiteMap().Items(i)))
            fuzz::Fail("the two readers read an item differently");
    }
    return 0;
}
