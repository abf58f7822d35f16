// varnolt-cli import SOURCE: builds the site map from a list of URLs, an
// access log, a web archive index or a sitemap.
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "CliProject.h"
#include "CollectorOptions.h"
#include "Command.h"
#include "ProgressLine.h"
#include "RunDriver.h"
#include "RunOutput.h"
#include "StopSignal.h"
#include "VerifyOnline.h"
#include "collect/ImportCollector.h"
#include "import/ImportFormat.h"
#include "sitemaps/SitemapWalk.h"

namespace varnolt::cli {
namespace {

// Loads the project for the run and copies any given import settings into it, including change
// frequency, length, format, prefix, dynamic and verify flags, and filters. It stores the source
// as either an http(s) URL or an absolute normalized file path, then drives an ImportCollector.
// Results are written and saved through one save lambda. Online verification follows only when
// writing succeeded and the project's import setting asks for it, and it is followed by a second
// save.
struct ImportArgs {
    std::string source;
    std::string format;
    std::string prefix;
    CollectorOptions common;
    OnOffFlag ignoreDynamic;
    OnOffFlag verify;
};

int RunImport(const ImportArgs& a) {
    StopSignal stop;
    std::string error;
    auto project = LoadProjectForRun(a.common.project, &error);
    if (!project) {
        std::cerr << error << "\n";
        return kExitFailed;
    }
    if (!a.common.changeFreq.empty()) project->SetImportUpdateFreq(a.common.changeFreq);
    if (!a.common.maxLength.empty()) project->SetImportMaxURLLength(a.common.maxLength);
    // The dereference relies on the FormatName validator having already accepted the text; the
    // format is stored by the name ImportFormatName gives it.
    if (!a.format.empty()) project->SetImportSourceFormat(std::string(ImportFormatName(*ParseImportFormat(a.format))));
    if (!a.prefix.empty()) project->SetImportURLPrefix(a.prefix);
    if (const auto on = a.ignoreDynamic.Value()) project->SetImportIgnoreDynamic(*on);
    if (const auto on = a.verify.Value()) project->SetImportVerifyOnline(*on);
    // Filter options are applied after the import settings; if they cannot be applied, the run
    // fails before any source is read.
    if (!ApplyFilterOptions(a.common, *project, &error)) {
        std::cerr << error << "\n";
        return kExitFailed;
    }
    std::error_code ec;
    // Web URLs are stored as given, and file paths are made absolute and normalized. For example,
    // "logs/../access.log" run in /home/u becomes "/home/u/access.log".
    project->SetImportSource(IsWebURL(a.source) ? a.source
                                                : std::filesystem::absolute(a.source, ec).lexically_normal().string());

    ImportCollector import(*project, RunEnvironment::System());
    ProgressLine progress;
    if (const auto refusal = DriveRun(import, progress, StatusText)) {
        PrintMessage(*refusal);
        return kExitFailed;
    }
    const auto save = [&](std::string* saveError) { return SaveProjectTo(*project, a.common.project, saveError); };
    const int code = WriteCollectionResults(import, a.common, save);
    // Verification is skipped both when writing failed and when the project does not ask for it;
    // the writing code is returned as is.
    if (code != kExitOk || !VerifyAfterCollection(*project, project->ImportVerifyOnline())) return code;
    return SaveVerifiedProject(save);
}

// Adds the accepted format names to the error text; an empty return string tells CLI11 the value
// passed.
CLI::Validator FormatName() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (!ParseImportFormat(text)) return "Unknown format: " + text + " (auto, list, log, cdx or sitemap)";
            return {};
        },
        "FORMAT", "import format");
}

const RegisterCommand kRegisterImport([](CLI::App& app, int* result) {
    auto args = std::make_shared<ImportArgs>();
    CLI::App* cmd = app.add_subcommand(
        "import", "Collect the pages named in a list of URLs, an access log, a web archive index or a sitemap");
    cmd->add_option("SOURCE", args->source,
                    "File to import (plain or gzip-compressed), or the http(s) URL of a sitemap or sitemap index")
        ->required();
    cmd->add_option("--format", args->format,
                    "auto (detect, the default), list (one URL a line), log (access log, common or combined), "
                    "cdx (CDX or CDXJ web archive index) or sitemap")
        ->transform(FormatName());
    cmd->add_option("--prefix", args->prefix,
                    "URL of the site (include http:// and the trailing /): logs and archive indexes need it; "
                    "only URLs below it are imported");
    args->ignoreDynamic.AddTo(cmd, "--ignore-dynamic,!--no-ignore-dynamic",
                              "Drop the query strings of the imported URLs (or keep them, the default)");
    args->verify.AddTo(cmd, "--verify,!--no-verify",
                       "Synchronize titles and meta tags with the live web site afterwards (or not)");
    AddCollectorOptions(cmd, args->common);
    cmd->callback([args, result] { *result = RunImport(*args); });
});

} // namespace
} // namespace varnolt::cli
