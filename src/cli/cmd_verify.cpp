// varnolt-cli verify --project FILE.vlt [--pattern WILDCARD] [--update-lastmod]:
// re-reads titles, meta tags and sizes of the project's pages from the live
// site and saves the project.
#include <iostream>
#include <memory>
#include <string>

#include "CliProject.h"
#include "Command.h"
#include "RenderOptions.h"
#include "RunOutput.h"
#include "StopSignal.h"
#include "VerifyOnline.h"
#include "text/Wildcard.h"

namespace varnolt::cli {
namespace {

// An empty pattern means every page, and updateLastMod sets each verified page's date to today.
struct VerifyArgs {
    std::string project;
    std::string pattern;
    bool updateLastMod = false;
    RenderOptions render;
};

int RunVerify(const VerifyArgs& a) {
    auto project = LoadExistingProject(a.project);
    if (!project) return kExitFailed;
    ApplyRenderOptions(a.render, *project);
    std::vector<std::int32_t> positions;
    // An empty --pattern stands for "*", so every item is selected.
    const WildcardPattern pattern(a.pattern.empty() ? "*" : a.pattern);
    // Site map positions run from 1 to Count(). The positions of matching items are collected in
    // that order.
    for (std::int32_t i = 1; i <= project->SiteMap().Count(); ++i) {
        if (pattern.Matches(project->SiteMap().Items(i)->URL())) positions.push_back(i);
    }
    // When nothing matches, the command fails without synchronizing or saving.
    if (positions.empty()) {
        std::cerr << "No item of the sitemap matches " << (a.pattern.empty() ? "*" : a.pattern) << "\n";
        return kExitFailed;
    }
    StopSignal stop;
    const int code = SynchronizeWithLiveSite(*project, std::move(positions), a.updateLastMod);
    const int saved =
        SaveVerifiedProject([&](std::string* error) { return SaveProjectTo(*project, a.project, error); });
    // A save failure overrides the synchronization result. Otherwise the result of
    // SynchronizeWithLiveSite is returned.
    return saved != 0 ? kExitFailed : code;
}

const RegisterCommand kRegisterVerify([](CLI::App& app, int* result) {
    auto args = std::make_shared<VerifyArgs>();
    CLI::App* cmd =
        app.add_subcommand("verify", "Synchronize titles and meta tags of a project's pages with the live site");
    cmd->add_option("--project", args->project, "Project file (.vlt), saved after the run")->required();
    cmd->add_option("--pattern", args->pattern,
                    "Only pages whose URL matches this wildcard (* ? # [a-z], any letter case)");
    cmd->add_flag("--update-lastmod", args->updateLastMod, "Set each page's Last Modified date to today");
    AddRenderOptions(cmd, args->render);
    cmd->callback([args, result] { *result = RunVerify(*args); });
});

} // namespace
} // namespace varnolt::cli
