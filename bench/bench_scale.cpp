// One step of the large-project benchmark (run-scale.sh) on a saved
// project, in a fresh process each, so that the process's peak memory is
// that of the step:
//
//   bench_scale xml FILE DIR     loads FILE, then writes its XML sitemap split
//                                at 50,000 URLs a file (all optional elements)
//                                into DIR; only the writing is timed
//   bench_scale save FILE OUT    loads FILE, then saves it as OUT; only the
//                                save is timed
//
// Loads go as varnolt-cli's do. Prints "key=value" lines.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <sys/resource.h>
#include <utility>

#include "generate/GenerateError.h"
#include "generate/XmlSitemapWriter.h"
#include "model/DorvaneProject.h"
#include "project/ProjectFile.h"

using namespace varnolt;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

// User and system CPU seconds of this process so far.
std::pair<double, double> CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return {Seconds(u.ru_utime), Seconds(u.ru_stime)};
}

long long StatusKb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::size_t keyLen = std::strlen(key);
    while (std::getline(in, line))
        if (line.compare(0, keyLen, key) == 0 && line.size() > keyLen && line[keyLen] == ':')
            return std::atoll(line.c_str() + keyLen + 1);
    return 0;
}

bool Load(DorvaneProject& project, const std::string& file) {
    try {
        LoadFromXML(project, file);
    } catch (const ProjectFileError& e) {
        std::cerr << e.what() << '\n';
        return false;
    }
    return true;
}

// Times one step and prints it with the items and the process's peak.
template <typename Step>
void Timed(const char* name, const DorvaneProject& project, Step&& step) {
    const auto [userStart, systemStart] = CpuSeconds();
    const auto start = Clock::now();
    step();
    const double wall = Seconds(start);
    const auto [user, system] = CpuSeconds();
    // The system time is mostly the kernel taking the written bytes into
    // its page cache.
    std::printf("items=%d\n%s_seconds=%.3f\n%s_cpu_seconds=%.3f\n%s_user_seconds=%.3f\npeak_rss_mb=%.1f\n",
                project.SiteMap().Count(), name, wall, name, user - userStart + system - systemStart, name,
                user - userStart, StatusKb("VmHWM") / 1024.0);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 || (std::strcmp(argv[1], "xml") != 0 && std::strcmp(argv[1], "save") != 0)) {
        std::cerr << "usage: bench_scale xml FILE DIR | save FILE OUT\n";
        return 2;
    }
    DorvaneProject project;
    if (!Load(project, argv[2])) return 1;
    if (std::strcmp(argv[1], "save") == 0) {
        Timed("save", project, [&] { SaveToXML(project, argv[3]); });
        return 0;
    }
    XmlSitemapOptions options;
    options.masterPath = std::string(argv[3]) + "/Sitemap.xml";
    options.includeModified = true;
    options.includeChangeFreq = true;
    options.includePriorities = true;
    options.folderAddress = "https://www.example-shop.com/";
    options.urlsPerFile = kMaxUrlsPerFile;
    std::size_t files = 0;
    try {
        Timed("xml", project, [&] { files = WriteXmlSitemap(project.SiteMap(), options).paths.size(); });
    } catch (const GenerateError& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    std::printf("files=%zu\n", files);
    return 0;
}
