// varnolt-cli local FOLDER --prefix URL: builds the site map from a folder.
#include <sys/stat.h>

#include <filesystem>
#include <iostream>
#include <memory>

#include "CliProject.h"
#include "Command.h"
#include "CollectorOptions.h"
#include "ProgressLine.h"
#include "RunOutput.h"
#include "StopSignal.h"
#include "VerifyOnline.h"
#include "collect/LocalCollector.h"
#include "text/Format.h"

namespace varnolt::cli {
namespace {

struct LocalArgs {
    std::string folder;
    std::string prefix;
    CollectorOptions common;
    CLI::Option* setLastMod = nullptr;
    CLI::Option* noSetLastMod = nullptr;
    CLI::Option* verify = nullptr;  // --verify / --no-verify
};

int RunLocal(const LocalArgs& a) {
    std::error_code ec;
    if (!std::filesystem::is_directory(a.folder, ec)) {
        std::cerr << "Not a folder that can be read: " << a.folder << "\n";
        return kExitFailed;
    }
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
        project->SetLocalUpdateFreq(*freq);
    }
    if (!a.common.maxLength.empty()) project->SetLocalMaxURLLength(a.common.maxLength);
    if (a.setLastMod->count()) project->SetLocalSetLastMod(true);
    if (a.noSetLastMod->count()) project->SetLocalSetLastMod(false);
    if (!a.prefix.empty()) project->SetLocalURLPrefix(a.prefix);
    if (a.verify->count()) project->SetLocalVerifyOnline(a.verify->as<bool>());
    if (!ApplyFilterOptions(a.common, *project, &error)) {
        std::cerr << error << "\n";
        return kExitFailed;
    }
    project->SetLocalFolder(std::filesystem::absolute(a.folder, ec).lexically_normal().string());

    StopSignal stop;
    LocalCollector local(*project, RunEnvironment::System());
    if (const auto message = local.Start()) {
        std::cerr << *message << "\n";
        return kExitFailed;
    }
    ProgressLine progress;
    CollectionRun& run = local.Run();
    const std::string total = FormatCount(static_cast<std::int64_t>(local.Paths().size()));
    while (true) {
        ForwardStop(run);
        if (local.Step(20)) break;
        progress.Show(run.Progress().collected + "  (files listed: " + total + ")");
    }
    int code = CompleteCollection(run, progress, a.common);
    if (VerifyAfterCollection(*project, project->LocalVerifyOnline()) &&
        !SaveProjectTo(*project, a.common.project, &error)) {
        std::cerr << "Could not save the project: " << error << "\n";
        code = kExitFailed;
    }
    return code;
}

const RegisterCommand kRegister([](CLI::App& app, int* result) {
    auto args = std::make_shared<LocalArgs>();
    CLI::App* cmd = app.add_subcommand("local", "Collect the pages of a site from a folder on this machine");
    cmd->add_option("FOLDER", args->folder, "Folder holding the site's files")->required();
    cmd->add_option("--prefix", args->prefix,
                    "URL that stands for the folder (include http:// and the trailing /)");
    args->setLastMod = cmd->add_flag("--set-lastmod")->description("Last modified dates from the files (default)");
    args->noSetLastMod = cmd->add_flag("--no-set-lastmod")->description("Last modified date today for every page");
    args->setLastMod->excludes(args->noSetLastMod);
    args->verify = cmd->add_flag("--verify,!--no-verify")
                    ->description("Synchronize titles and meta tags with the live web site afterwards (or not)");
    AddCollectorOptions(cmd, args->common);
    cmd->callback([args, result] { *result = RunLocal(*args); });
});

} // namespace
} // namespace varnolt::cli
