// varnolt-cli local FOLDER --prefix URL: builds the site map from a folder.
#include <filesystem>
#include <iostream>
#include <memory>

#include "CliProject.h"
#include "CollectorOptions.h"
#include "Command.h"
#include "ProgressLine.h"
#include "RenderOptions.h"
#include "RunDriver.h"
#include "RunOutput.h"
#include "StopSignal.h"
#include "VerifyOnline.h"
#include "collect/LocalCollector.h"

namespace varnolt::cli {
namespace {

// Each OnOffFlag that is left unset keeps the project's stored value. common holds the options
// shared with the other collectors, and render holds the rendering options applied to the project.
struct LocalArgs {
    std::string folder;
    std::string prefix;
    CollectorOptions common;
    OnOffFlag setLastMod;
    OnOffFlag verify;
    OnOffFlag followLinks;
    OnOffFlag canonical;
    RenderOptions render;
};

// Steps run in this order: check the folder, check the outputs, load the project, apply the
// overrides, store the folder, collect, write the results, optionally verify online, then save
// again. Each check comes before the collection so that a bad argument costs no work.
int RunLocal(const LocalArgs& a) {
    StopSignal stop;
    std::error_code ec;
    // The error_code overload makes a missing or unreadable path simply return false instead of
    // throwing.
    if (!std::filesystem::is_directory(a.folder, ec)) {
        std::cerr << "Not a folder that can be read: " << a.folder << "\n";
        return kExitFailed;
    }
    std::string error;
    // The outputs are checked before the project is loaded or any page collected, so a bad output
    // setting is refused up front.
    if (!CheckCollectorOutputs(a.common, &error)) {
        std::cerr << error << "\n";
        return kExitFailed;
    }
    auto project = LoadProjectForRun(a.common.project, &error);
    if (!project) {
        std::cerr << error << "\n";
        return kExitFailed;
    }
    // Empty option texts keep the project's stored values, as do unset flags and an empty --prefix
    // below.
    if (!a.common.changeFreq.empty()) project->SetLocalUpdateFreq(a.common.changeFreq);
    if (!a.common.maxLength.empty()) project->SetLocalMaxURLLength(a.common.maxLength);
    if (const auto on = a.setLastMod.Value()) project->SetLocalSetLastMod(*on);
    if (const auto on = a.verify.Value()) project->SetLocalVerifyOnline(*on);
    if (const auto on = a.followLinks.Value()) project->SetLocalFollowLinks(*on);
    if (const auto on = a.canonical.Value()) project->SetRespectCanonical(*on);
    ApplyRenderOptions(a.render, *project);
    if (!a.prefix.empty()) project->SetLocalURLPrefix(a.prefix);
    // Filter errors end the run before collection starts, with the project unsaved.
    if (!ApplyFilterOptions(a.common, *project, &error)) {
        std::cerr << error << "\n";
        return kExitFailed;
    }
    // The folder is stored absolute and lexically normalised. For example, ./www/ run from /home/u
    // is stored as /home/u/www/. If absolute fails, ec is set and an empty path is stored.
    project->SetLocalFolder(std::filesystem::absolute(a.folder, ec).lexically_normal().string());

    LocalCollector local(*project, RunEnvironment::System());
    ProgressLine progress;
    if (const auto refusal = DriveRun(local, progress, StatusText)) {
        PrintMessage(*refusal);
        return kExitFailed;
    }
    // One save closure is shared by WriteCollectionResults and the save after verification, so
    // both write to the same project file.
    const auto save = [&](std::string* saveError) { return SaveProjectTo(*project, a.common.project, saveError); };
    const int code = WriteCollectionResults(local, a.common, save);
    // If writing the results did not return kExitOk, or VerifyAfterCollection returns false, that
    // code is returned and the second save is skipped. Otherwise the project is saved again so
    // that the verified titles and tags are kept.
    if (code != kExitOk || !VerifyAfterCollection(*project, project->LocalVerifyOnline())) return code;
    return SaveVerifiedProject(save);
}

const RegisterCommand kRegisterLocal([](CLI::App& app, int* result) {
    auto args = std::make_shared<LocalArgs>();
    CLI::App* cmd = app.add_subcommand("local", "Collect the pages of a site from a folder on this machine");
    cmd->add_option("FOLDER", args->folder, "Folder holding the site's files")->required();
    cmd->add_option("--prefix", args->prefix, "URL that stands for the folder (include http:// and the trailing /)");
    // Each "--x,!--no-x" pair lets the command turn a project setting on or off. Giving neither
    // leaves the setting as stored.
    args->setLastMod.AddTo(cmd, "--set-lastmod,!--no-set-lastmod",
                           "Last modified dates from the files (default), or today for every page");
    args->verify.AddTo(cmd, "--verify,!--no-verify",
                       "Synchronize titles and meta tags with the live web site afterwards (or not)");
    args->followLinks.AddTo(cmd, "--follow-links,!--no-follow-links",
                            "Follow symbolic links that lead out of the folder (or leave them out, the default)");
    args->canonical.AddTo(cmd, "--canonical,!--no-canonical",
                          "Leave out pages whose canonical link names another page (the default), or list them");
    AddRenderOptions(cmd, args->render);
    AddCollectorOptions(cmd, args->common);
    cmd->callback([args, result] { *result = RunLocal(*args); });
});

} // namespace
} // namespace varnolt::cli
