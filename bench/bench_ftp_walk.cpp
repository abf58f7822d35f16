// Walks an FTP folder tree with the FTP collector, end to end over
// loopback. bench/run-ftp.sh builds the tree, starts the server and sets:
//   VARNOLT_BENCH_FTP_PORT, VARNOLT_BENCH_FTP_USER, VARNOLT_FTP_PASSWORD
// Counters: files/s (admitted files per second of walking) and the FTP
// commands the client sent per folder (each one a server round trip).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "collect/FtpCollector.h"
#include "model/DorvaneProject.h"

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

void BM_FtpCollectorWalk(benchmark::State& state) {
    const std::string port = Env("VARNOLT_BENCH_FTP_PORT");
    if (port.empty()) {
        state.SkipWithError("run through bench/run-ftp.sh (no VARNOLT_BENCH_FTP_PORT)");
        return;
    }
    std::int64_t files = 0;
    std::size_t commands = 0;
    std::int64_t folders = 0;
    for (auto _ : state) {
        varnolt::DorvaneProject project;
        project.SetFTPHost("127.0.0.1");
        project.SetFTPPort(port);
        project.SetFTPUser(Env("VARNOLT_BENCH_FTP_USER"));
        project.SetFTPPassword(Env("VARNOLT_FTP_PASSWORD"));
        project.SetFTPPASV(true);
        project.SetFTPFolder("/");
        project.SetFTPURLPrefix("http://bench.example/");
        project.SetFTPMaxURLLength("500");
        varnolt::FtpClient ftp;
        varnolt::FtpCollector collector(project, varnolt::RunEnvironment::System(), ftp);
        if (auto refusal = collector.Start()) {
            state.SkipWithError(refusal->text.c_str());
            return;
        }
        const std::size_t before = ftp.CommandsSent();
        while (!collector.Step(varnolt::StepBudget::Items(256))) {}
        commands += ftp.CommandsSent() - before;
        files += collector.Counters().admitted;
        folders += std::atoll(Env("VARNOLT_BENCH_FTP_FOLDERS").c_str());
        benchmark::DoNotOptimize(project.SiteMap().Count());
    }
    state.counters["files/s"] = benchmark::Counter(static_cast<double>(files), benchmark::Counter::kIsRate);
    state.counters["files"] = benchmark::Counter(static_cast<double>(files), benchmark::Counter::kAvgIterations);
    if (folders > 0) state.counters["cmds/folder"] = static_cast<double>(commands) / static_cast<double>(folders);
}
BENCHMARK(BM_FtpCollectorWalk)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
