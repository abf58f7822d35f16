// varnolt-cli crawl URL: builds the site map by crawling the live site.
#include <iostream>
#include <memory>
#include <string>

#include "CliProject.h"
#include "CollectorOptions.h"
#include "Command.h"
#include "ProgressLine.h"
#include "RenderOptions.h"
#include "RunDriver.h"
#include "RunOutput.h"
#include "StopSignal.h"
#include "collect/LiveSiteCollector.h"

namespace varnolt::cli {
namespace {

// Parsed arguments of one crawl; the flags stay unset and the numbers 0 when not named, so the
// project's settings stay.
struct CrawlArgs {
    std::string url;
    CollectorOptions common;
    OnOffFlag robots;
    OnOffFlag caseSensitive;
    OnOffFlag ignoreDynamic;
    OnOffFlag canonical;
    OnOffFlag siteSitemaps;
    long maxPages = 0; // 0: keep the project's setting
    long maxDepth = 0;
    long maxQueryVariants = 0;
    RenderOptions render;
};

// A crawl that collected no page at all failed: says why on stderr (the
// start page's failure first) and gives exit code 1.
int FailedCrawl(LiveSiteCollector& live) {
    // With 13 failed URLs, 10 are listed, followed by "(3 more in the report)".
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
    // Before any transfer starts its own threads.
    StopSignal stop;
    std::string error;
    // Output paths are checked before the project loads, so a bad --report or --list-urls path
    // fails before any work.
    if (!CheckCollectorOutputs(a.common, &error)) {
        std::cerr << error << "\n";
        return kExitFailed;
    }
    auto project = LoadProjectForRun(a.common.project, &error);
    if (!project) {
        std::cerr << error << "\n";
        return kExitFailed;
    }
    // Command-line values overwrite the loaded project's settings before the collector reads them,
    // and the saved project keeps them.
    if (!a.common.changeFreq.empty()) project->SetLiveUpdateFreq(a.common.changeFreq);
    if (!a.common.maxLength.empty()) project->SetLiveMaxURLLength(a.common.maxLength);
    if (const auto on = a.robots.Value()) project->SetLiveObeyRobots(*on);
    if (const auto on = a.caseSensitive.Value()) project->SetLiveCaseSensitive(*on);
    if (const auto on = a.ignoreDynamic.Value()) project->SetLiveIgnoreDynamic(*on);
    if (const auto on = a.canonical.Value()) project->SetRespectCanonical(*on);
    if (const auto on = a.siteSitemaps.Value()) project->SetLiveReadSitemaps(*on);
    if (a.maxPages > 0) project->SetLiveMaxPages(std::to_string(a.maxPages));
    if (a.maxDepth > 0) project->SetLiveMaxDepth(std::to_string(a.maxDepth));
    if (a.maxQueryVariants > 0) project->SetLiveMaxQueryVariants(std::to_string(a.maxQueryVariants));
    ApplyRenderOptions(a.render, *project);
    // Filters come after the other settings and can still fail on an unreadable file, before
    // anything is fetched.
    if (!ApplyFilterOptions(a.common, *project, &error)) {
        std::cerr << error << "\n";
        return kExitFailed;
    }
    // The start URL is always the one given, whatever the project stored.
    project->SetLiveStartURL(a.url);

    LiveSiteCollector live(*project, RunEnvironment::System());
    ProgressLine progress;
    if (const auto refusal = DriveRun(live, progress, StatusText)) {
        PrintMessage(*refusal);
        return kExitFailed;
    }
    // Results are written and the project saved even when no page came, so the report still lists
    // the failures; the saver writes back to the --project path.
    const int code = WriteCollectionResults(
        live, a.common, [&](std::string* saveError) { return SaveProjectTo(*project, a.common.project, saveError); });
    // An empty crawl replaces the write code with 1, after its failures are printed.
    if (live.PagesFetched() == 0) return FailedCrawl(live);
    return code;
}

const RegisterCommand kRegisterCrawl([](CLI::App& app, int* result) {
    // Shared with the callback below, so the parsed values outlive this setup lambda.
    auto args = std::make_shared<CrawlArgs>();
    CLI::App* cmd = app.add_subcommand("crawl", "Collect the pages of a live web site by crawling it");
    cmd->add_option("URL", args->url, "Full starting URL (http:// or https://)")->required();
    args->robots.AddTo(cmd, "--robots,!--no-robots", "Obey robots.txt (the default), or do not read it");
    args->caseSensitive.AddTo(cmd, "--case-sensitive,!--no-case-sensitive",
                              "URLs differing in letter case are different pages (or the same, the default)");
    args->ignoreDynamic.AddTo(cmd, "--ignore-dynamic,!--no-ignore-dynamic",
                              "Leave URLs with a query alone (or crawl them, the default)");
    args->canonical.AddTo(cmd, "--canonical,!--no-canonical",
                          "Leave out pages whose canonical link names another page of the site (the default), or "
                          "list them");
    args->siteSitemaps.AddTo(cmd, "--site-sitemaps,!--no-site-sitemaps",
                             "Also read the site's own sitemaps (robots.txt, /sitemap.xml) for pages no link reaches "
                             "(the default), or do not");
    // PositiveNumber rejects 0, so 0 in CrawlArgs can only mean the option was not given.
    cmd->add_option("--max-pages", args->maxPages, "Most pages one crawl fetches (default 1000000)")
        ->check(CLI::PositiveNumber);
    cmd->add_option("--max-depth", args->maxDepth, "Most links between the start page and a page fetched (default 100)")
        ->check(CLI::PositiveNumber);
    cmd->add_option("--max-query-variants", args->maxQueryVariants,
                    "Most URLs with a query string (?...) one page may have, so session ids cannot make the crawl "
                    "endless (default 100)")
        ->check(CLI::PositiveNumber);
    AddRenderOptions(cmd, args->render);
    AddCollectorOptions(cmd, args->common);
    // Runs only when this subcommand is chosen, and stores RunCrawl's exit code in *result.
    cmd->callback([args, result] { *result = RunCrawl(*args); });
});

} // namespace
} // namespace varnolt::cli
