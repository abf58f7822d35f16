// Saves or loads a large project file and prints its throughput and memory.
//
//   bench_project_file write FILE [ITEMS]   builds a project of ITEMS items
//                                            (default 1,000,000) and saves it
//   bench_project_file write-extras FILE [ITEMS]  the same items, a tenth of
//                                            them with 3 language alternates
//                                            and 5 images
//   bench_project_file read FILE            loads FILE in this fresh process
//
// Each prints "key=value" lines. Memory comes from /proc/self/status: the
// model's memory is the resident size after the load less the size before
// it; the peak is the high-water mark less the same baseline.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "model/DorvaneProject.h"
#include "project/ProjectFile.h"

using namespace varnolt;

namespace {

// VmRSS or VmHWM in bytes.
long long StatusBytes(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::size_t keyLen = std::strlen(key);
    while (std::getline(in, line)) {
        if (line.compare(0, keyLen, key) == 0 && line.size() > keyLen && line[keyLen] == ':')
            return std::atoll(line.c_str() + keyLen + 1) * 1024;
    }
    return 0;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// User and system CPU seconds of this process so far.
double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// User CPU seconds of this process so far.
double UserSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec) + static_cast<double>(u.ru_utime.tv_usec) / 1e6;
}

double MB(long long bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

// Field lengths of an ordinary crawled site: URLs of 60-70 characters, a
// title, keywords and a description as pages carry them, the page the link
// was found on; a few items carry notes with line breaks and markup.
void Fill(DorvaneProject& p, long items, bool extras = false) {
    static const char* const kWords[] = {"garden", "tools", "kitchen", "outdoor", "lighting",
                                         "sale",   "new",   "classic", "steel",   "wooden"};
    p.SiteMap().Reserve(static_cast<std::size_t>(items));
    for (long i = 0; i < items; ++i) {
        const std::string a = kWords[i % 10];
        const std::string b = kWords[(i / 10) % 10];
        auto item = cvSiteMapItem::New();
        item->SetURL("https://www.example-shop.com/" + a + "/" + b + "-product-" + std::to_string(i) + ".html");
        item->SetLastMod("2006-03-" + std::to_string(10 + i % 19));
        item->SetChangeFreq("Weekly");
        item->SetTitle("Example Shop - " + a + " " + b + " product " + std::to_string(i));
        item->SetKeywords(a + ", " + b + ", example shop, buy online, product " + std::to_string(i));
        item->SetDescription("Buy the " + a + " " + b + " product " + std::to_string(i) +
                             " at Example Shop: free delivery & returns on orders over $50.");
        item->SetPageSize(static_cast<std::int32_t>(8000 + i % 40000));
        item->SetStatus("OK!");
        if (i % 100 == 0) item->SetDetails("Checked by hand.\r\nSee <b>notes</b> in \"todo\".");
        item->SetLinkFoundOn("https://www.example-shop.com/" + a + "/index.html");
        item->SetOnGoogle(i % 3 == 0);
        item->SetOnYahoo(i % 5 == 0);
        item->SetPriority(static_cast<std::uint8_t>(i % 11));
        if (extras && i % 10 == 0) {
            const std::string path = a + "/" + b + "-product-" + std::to_string(i) + ".html";
            item->SetAlternates({{"en", "https://www.example-shop.com/" + path},
                                 {"de", "https://www.example-shop.com/de/" + path},
                                 {"x-default", "https://www.example-shop.com/" + path}});
            std::vector<std::string> images;
            for (int k = 1; k <= 5; ++k)
                images.push_back("https://cdn.example-shop.com/img/" + std::to_string(i) + "-" + std::to_string(k) +
                                 ".jpg");
            item->SetImages(std::move(images));
        }
        p.SiteMap().Add(std::move(item));
    }
    p.SetLastReport("Collection report\r\n" + std::string(2000, '-') + "\r\n");
}

int Write(const std::string& file, long items, bool extras) {
    DorvaneProject p;
    Fill(p, items, extras);
    const auto start = std::chrono::steady_clock::now();
    try {
        SaveToXML(p, file);
    } catch (const ProjectFileError& e) {
        std::cerr << "save failed: " << e.what() << '\n';
        return 1;
    }
    const double secs = Seconds(start);
    const auto bytes = static_cast<long long>(std::filesystem::file_size(file));
    std::printf("items=%ld\nfile_mb=%.1f\nsave_seconds=%.3f\nsave_mb_per_s=%.1f\n", items, MB(bytes), secs,
                MB(bytes) / secs);
    return 0;
}

int Read(const std::string& file) {
    const long long baseline = StatusBytes("VmRSS");
    DorvaneProject p;
    const double cpuStart = CpuSeconds();
    const double userStart = UserSeconds();
    const auto start = std::chrono::steady_clock::now();
    try {
        LoadFromXML(p, file);
    } catch (const ProjectFileError& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    const double secs = Seconds(start);
    const double cpu = CpuSeconds() - cpuStart;
    const double user = UserSeconds() - userStart;
    const long long after = StatusBytes("VmRSS");
    const long long peak = StatusBytes("VmHWM");
    const auto bytes = static_cast<long long>(std::filesystem::file_size(file));
    const double model = MB(after - baseline);
    const double peakMB = MB(peak - baseline);
    std::printf("items=%d\nfile_mb=%.1f\nload_seconds=%.3f\nload_cpu_seconds=%.3f\nload_user_seconds=%.3f\n"
                "load_mb_per_s=%.1f\nmodel_mb=%.1f\nload_peak_mb=%.1f\npeak_to_model=%.2f\n",
                p.SiteMap().Count(), MB(bytes), secs, cpu, user, MB(bytes) / secs, model, peakMB,
                model > 0 ? peakMB / model : 0.0);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "write") == 0)
        return Write(argv[2], argc >= 4 ? std::atol(argv[3]) : 1000000, false);
    if (argc >= 3 && std::strcmp(argv[1], "write-extras") == 0)
        return Write(argv[2], argc >= 4 ? std::atol(argv[3]) : 1000000, true);
    if (argc == 3 && std::strcmp(argv[1], "read") == 0) return Read(argv[2]);
    std::cerr << "usage: bench_project_file write|write-extras FILE [ITEMS] | read FILE\n";
    return 2;
}
