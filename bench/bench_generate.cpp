// Times the three sitemap writers on a 1,000,000-item site map held in
// memory, next to a plain write of the same number of bytes to the same
// folder, and reports throughput and the peak memory each writer adds.
//
//   bench_generate [--out-dir DIR] [--template FILE] [benchmark flags]
//   bench_generate --make-project FILE.vlt   (saves the site map as a project)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "generate/HtmlSitemapWriter.h"
#include "generate/SitemapOrder.h"
#include "generate/TextSitemapWriter.h"
#include "generate/XmlSitemapWriter.h"
#include "model/DorvaneProject.h"
#include "project/ProjectFile.h"

namespace fs = std::filesystem;
using namespace varnolt;

namespace {

constexpr int kItems = 1'000'000;
// Set in main, from --out-dir or a default in the temporary folder, before any benchmark runs.
std::string gOutDir;
std::string gTemplate;

// The project whose site map every benchmark reads, built once.
DorvaneProject& Project() {
    // Built on the first call and kept for the rest of the process. For i = 25 the item gets
    // section25, priority 25 % 11 = 3 and last-modified 2024-08-15 (month 1 + 25 % 9 = 8, day "1"
    // followed by 25 % 10 = 5).
    static DorvaneProject* project = [] {
        auto* p = new DorvaneProject();
        p->SiteMap().Reserve(kItems);
        for (int i = 1; i <= kItems; ++i) {
            auto item = cvSiteMapItem::New();
            const std::string n = std::to_string(i);
            item->SetURL("http://www.example.com/section" + std::to_string(i % 97) + "/page" + n + ".html");
            item->SetTitle("Page " + n + " of the example site");
            item->SetDescription("A short description of page " + n + ".");
            item->SetLastMod("2024-0" + std::to_string(1 + i % 9) + "-1" + std::to_string(i % 10));
            item->SetChangeFreq("Weekly");
            item->SetPriority(static_cast<std::uint8_t>(i % 11));
            p->SiteMap().Add(item);
        }
        return p;
    }();
    return *project;
}

// The field name includes its colon, as in "VmRSS:", and matches only at the start of a line. atol
// skips the spaces after it and stops at " kB", so the result is in kB, or 0 when the field is
// absent.
long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t len = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, len, field) == 0) return std::atol(line.c_str() + len);
    return 0;
}

// Resets the kernel's peak-RSS mark so the next reading covers one run only.
void ResetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

// The returned path ends in a slash, so callers append a file name directly.
std::string Folder(const std::string& name) {
    const fs::path dir = fs::path(gOutDir) / name;
    fs::create_directories(dir);
    return dir.string() + "/";
}

std::uint64_t TotalSize(const GeneratedFiles& files) {
    std::uint64_t total = 0;
    for (const auto& p : files.paths) total += fs::file_size(p);
    return total;
}

// Written by every BM_XmlSitemap run and read by BM_PlainWrite, which therefore needs the XML
// benchmark to have run earlier in the same process.
std::uint64_t gXmlBytes = 0;

// Runs one writer per iteration and reports bytes/s, files and the peak
// resident memory above what the process held before the run.
template <class Write>
void RunWriter(benchmark::State& state, Write&& write) {
    auto& project = Project();
    (void)project;
    std::uint64_t bytes = 0;
    std::size_t filesWritten = 0;
    long peakAbove = 0;
    for (auto _ : state) {
        // RSS is read before the peak is reset, so the difference is what the writer added on top
        // of the resident model.
        const long before = StatusKb("VmRSS:");
        ResetPeak();
        const GeneratedFiles files = write();
        peakAbove = std::max(peakAbove, StatusKb("VmHWM:") - before);
        // File sizes are read outside the timed span. bytes and filesWritten keep the last
        // iteration's values, and the bytes-processed figure multiplies that one size by the
        // iteration count.
        state.PauseTiming();
        bytes = TotalSize(files);
        filesWritten = files.paths.size();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes * state.iterations()));
    state.counters["files"] = static_cast<double>(filesWritten);
    state.counters["MB_written"] = static_cast<double>(bytes) / 1e6;
    state.counters["peak_MB_above_model"] = static_cast<double>(peakAbove) / 1024.0;
}

void BM_XmlSitemap(benchmark::State& state) {
    XmlSitemapOptions options;
    options.masterPath = Folder("xml") + "Sitemap.xml";
    options.includeModified = options.includeChangeFreq = options.includePriorities = true;
    options.folderAddress = "http://www.example.com/";
    RunWriter(state, [&] {
        auto files = WriteXmlSitemap(Project().SiteMap(), options);
        gXmlBytes = TotalSize(files);
        return files;
    });
}

// The same number of bytes as the XML sitemap, written in 1 MB blocks to
// files of the same sizes in the same folder: the floor for the XML writer.
void BM_PlainWrite(benchmark::State& state) {
    if (gXmlBytes == 0) {
        state.SkipWithError("run BM_XmlSitemap first");
        return;
    }
    const std::string dir = Folder("xml");
    // With 1,000 bytes, perFile is 38 + 1 = 39: 25 files of 39 bytes and a last file of 25. The +1
    // keeps the count at 26 files or fewer, each written in blocks of at most 1 MB.
    const std::uint64_t perFile = gXmlBytes / 26 + 1;
    const std::string block(1 << 20, 'x');
    RunWriter(state, [&] {
        GeneratedFiles files;
        std::uint64_t left = gXmlBytes;
        for (int k = 0; left > 0; ++k) {
            const std::string path = dir + "plain-" + std::to_string(k) + ".bin";
            std::FILE* f = std::fopen(path.c_str(), "wb");
            std::uint64_t inFile = std::min(left, perFile);
            left -= inFile;
            while (inFile > 0) {
                const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(inFile, block.size()));
                std::fwrite(block.data(), 1, n, f);
                inFile -= n;
            }
            std::fclose(f);
            // Listing the files lets TotalSize and the file counter measure them the same way as
            // the writers' own output.
            files.Add(path);
        }
        return files;
    });
}

void BM_TextSitemap(benchmark::State& state) {
    const std::string path = Folder("txt") + "Sitemap.txt";
    RunWriter(state, [&] { return WriteTextSitemap(Project().SiteMap(), path); });
}

void BM_HtmlSitemap(benchmark::State& state) {
    HtmlSitemapOptions options;
    options.masterPath = Folder("html") + "Sitemap.html";
    options.templatePath = gTemplate;
    options.perPage = 25;
    options.rows = AllPositions(Project().SiteMap());
    RunWriter(state, [&] { return WriteHtmlSitemap(Project().SiteMap(), options); });
}

// Wall time is reported, so time spent blocked on file writes counts.
BENCHMARK(BM_XmlSitemap)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_TextSitemap)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_HtmlSitemap)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    std::string makeProject;
    int kept = 1;
    // Recognised flags and their values are taken out of argv and everything else moves down, with
    // argv[0] kept because kept starts at 1. benchmark::Initialize then sees only its own flags. A
    // recognised flag without a following value is passed through unchanged.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--out-dir" || arg == "--make-project" || arg == "--template") && i + 1 < argc) {
            (arg == "--out-dir" ? gOutDir : arg == "--template" ? gTemplate : makeProject) = argv[++i];
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    // With --make-project the site map is saved as a project and the program ends without running
    // any benchmark.
    if (!makeProject.empty()) {
        try {
            SaveToXML(Project(), makeProject);
        } catch (const ProjectFileError& e) {
            std::cerr << e.what() << "\n";
            return 1;
        }
        return 0;
    }
    if (gTemplate.empty()) gTemplate = DorvaneProject::AppPath() + "../src/cli/StaticTemplates/SampleTemplate.html";
    if (gOutDir.empty()) gOutDir = (fs::temp_directory_path() / "varnolt-bench-generate").string();
    std::cerr << "Building a site map of " << kItems << " items...\n";
    // Building the model between two RSS readings reports its resident size and keeps the build
    // out of the first benchmark's timing.
    const long start = StatusKb("VmRSS:");
    Project();
    std::cerr << "Model: " << (StatusKb("VmRSS:") - start) / 1024 << " MB resident; output in " << gOutDir << "\n";
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Removes every output folder the benchmarks created.
    fs::remove_all(gOutDir);
    return 0;
}
