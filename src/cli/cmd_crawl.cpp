// varnolt-cli crawl URL: builds the site map by crawling the live site.
#include <iostream>
#include <memory>
#include <string>

#include "CliProject.h"
#include "Command.h"
#include "CollectorOptions.h"
#include "ProgressLine.h"
#include "RunOutput.h"
#include "StopSignal.h"
#include "collect/LiveSiteCollector.h"

namespace varnolt::cli {
namespace {

struct CrawlArgs {
    std::string url;
    CollectorOptions common;
    CLI::Option* robots = nullptr;
    CLI::Option* noRobots = nullptr;
    CLI::Option* caseSensitive = nullptr;
    CLI::Option* noCaseSensitive = nullptr;
    CLI::Option* ignoreDynamic = nullptr;
    CLI::Option* noIgnoreDynamic = nullptr;
    long maxPages = 0;   // 0: keep the project's setting
    long maxDepth = 0;
};

// A crawl that collected no page at all failed: says why on stderr (the
// start page's failure first) and gives exit code 1.
int FailedCrawl(LiveSiteCollector& live) {
    constexpr std::size_t kShown = 10;
    SpiderCrawler& spider = live.Spider();
    std::cerr << "No page could be collected.\n";
    const std::size_t failed = spider.FailedCount();
    for (std::size_t i = 0; i < failed && i < kShown; ++i)
        std::cerr << spider.FailedItem(i) << ": " << spider.FailedReason(i) << "\n";
    if (failed > kShown) std::cerr << "(" << failed - kShown << " more in the report)\n";
    return kExitFailed;
}

int RunCrawl(const CrawlArgs& a) {
    std::string error;
    auto project = LoadOrCreateProject(a.common.project, &error);
    if (!project) {
        std::cerr << error << "\n";
        return kExitFailed;
    }
    if (!a.common.changeFreq.empty()) {
        const auto freq = NormaliseChangeFreq(a.common.changeFreq);
        if (!freq) {
            std::cerr << "Unknown change frequency: " << a.common.changeFreq << "\n";
            return kExitBadArguments;
        }
        project->SetLiveUpdateFreq(*freq);
    }
    if (!a.common.maxLength.empty()) project->SetLiveMaxURLLength(a.common.maxLength);
    if (a.robots->count()) project->SetLiveObeyRobots(true);
    if (a.noRobots->count()) project->SetLiveObeyRobots(false);
    if (a.caseSensitive->count()) project->SetLiveCaseSensitive(true);
    if (a.noCaseSensitive->count()) project->SetLiveCaseSensitive(false);
    if (a.ignoreDynamic->count()) project->SetLiveIgnoreDynamic(true);
    if (a.noIgnoreDynamic->count()) project->SetLiveIgnoreDynamic(false);
    if (a.maxPages > 0) project->SetLiveMaxPages(std::to_string(a.maxPages));
    if (a.maxDepth > 0) project->SetLiveMaxDepth(std::to_string(a.maxDepth));
    if (!ApplyFilterOptions(a.common, *project, &error)) {
        std::cerr << error << "\n";
        return kExitFailed;
    }
    project->SetLiveStartURL(a.url);

    StopSignal stop;
    LiveSiteCollector live(*project, RunEnvironment::System());
    if (const auto message = live.Start()) {
        std::cerr << *message << "\n";
        return kExitFailed;
    }
    ProgressLine progress;
    CollectionRun& run = live.Run();
    while (true) {
        ForwardStop(run);
        if (!live.Tick()) break;
        const RunProgress& p = run.Progress();
        progress.Show(p.collected + "  " + p.remaining + "  " + p.timeRemaining);
    }
    const int code = CompleteCollection(run, progress, a.common);
    if (live.PagesFetched() == 0) return FailedCrawl(live);
    return code;
}

const RegisterCommand kRegister([](CLI::App& app, int* result) {
    auto args = std::make_shared<CrawlArgs>();
    CLI::App* cmd = app.add_subcommand("crawl", "Collect the pages of a live web site by crawling it");
    cmd->add_option("URL", args->url, "Full starting URL (http:// or https://)")->required();
    args->robots = cmd->add_flag("--robots")->description("Obey robots.txt (the default)");
    args->noRobots = cmd->add_flag("--no-robots")->description("Do not read robots.txt");
    args->caseSensitive = cmd->add_flag("--case-sensitive")->description("URLs differing in letter case are different pages");
    args->noCaseSensitive = cmd->add_flag("--no-case-sensitive")->description("Compare URLs without regard to case (default)");
    args->ignoreDynamic = cmd->add_flag("--ignore-dynamic")->description("Leave URLs with a query alone");
    args->noIgnoreDynamic = cmd->add_flag("--no-ignore-dynamic")->description("Crawl URLs with a query (default)");
    cmd->add_option("--max-pages", args->maxPages, "Most pages one crawl fetches (default 1000000)")
        ->check(CLI::PositiveNumber);
    cmd->add_option("--max-depth", args->maxDepth, "Most links between the start page and a page fetched (default 100)")
        ->check(CLI::PositiveNumber);
    args->robots->excludes(args->noRobots);
    args->caseSensitive->excludes(args->noCaseSensitive);
    args->ignoreDynamic->excludes(args->noIgnoreDynamic);
    AddCollectorOptions(cmd, args->common);
    cmd->callback([args, result] { *result = RunCrawl(*args); });
});

} // namespace
} // namespace varnolt::cli
