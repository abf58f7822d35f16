// varnolt-cli crawl URL: builds the site map by crawling the live site.
#include <iostream>
#include <memory>

#include "CliProject.h"
#include "Command.h"
#include "CollectorOptions.h"
#include "ProgressLine.h"
#include "RunDriver.h"
#include "RunOutput.h"
#include "StopSignal.h"
#include "collect/LiveSiteCollector.h"

namespace varnolt::cli {
namespace {

struct CrawlArgs {
    std::string url;
    CollectorOptions common;
    OnOffFlag robots;
    OnOffFlag caseSensitive;
    OnOffFlag ignoreDynamic;
};

int RunCrawl(const CrawlArgs& a) {
    // Before any transfer starts its own threads.
    StopSignal stop;
    std::string error;
    auto project = LoadProjectForRun(a.common.project, &error);
    if (!project) {
        std::cerr << error << "\n";
        return kExitFailed;
    }
    if (!a.common.changeFreq.empty()) project->SetLiveUpdateFreq(a.common.changeFreq);
    if (!a.common.maxLength.empty()) project->SetLiveMaxURLLength(a.common.maxLength);
    if (const auto on = a.robots.Value()) project->SetLiveObeyRobots(*on);
    if (const auto on = a.caseSensitive.Value()) project->SetLiveCaseSensitive(*on);
    if (const auto on = a.ignoreDynamic.Value()) project->SetLiveIgnoreDynamic(*on);
    if (!ApplyFilterOptions(a.common, *project, &error)) {
        std::cerr << error << "\n";
        return kExitFailed;
    }
    project->SetLiveStartURL(a.url);

    LiveSiteCollector live(*project, RunEnvironment::System());
    ProgressLine progress;
    if (const auto refusal = DriveRun(live, progress, StatusText)) {
        PrintMessage(*refusal);
        return kExitFailed;
    }
    return WriteCollectionResults(live, a.common, [&](std::string* saveError) {
        return SaveProjectTo(*project, a.common.project, saveError);
    });
}

const RegisterCommand kRegister([](CLI::App& app, int* result) {
    auto args = std::make_shared<CrawlArgs>();
    CLI::App* cmd = app.add_subcommand("crawl", "Collect the pages of a live web site by crawling it");
    cmd->add_option("URL", args->url, "Full starting URL (http:// or https://)")->required();
    args->robots.AddTo(cmd, "--robots,!--no-robots", "Obey robots.txt (the default), or do not read it");
    args->caseSensitive.AddTo(cmd, "--case-sensitive,!--no-case-sensitive",
                              "URLs differing in letter case are different pages (or the same, the default)");
    args->ignoreDynamic.AddTo(cmd, "--ignore-dynamic,!--no-ignore-dynamic",
                              "Leave URLs with a query alone (or crawl them, the default)");
    AddCollectorOptions(cmd, args->common);
    cmd->callback([args, result] { *result = RunCrawl(*args); });
});

} // namespace
} // namespace varnolt::cli
