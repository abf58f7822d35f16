// varnolt-cli index-check --project FILE.vlt (--engine URL | --indexed-list FILE)
// [--query WORD]: marks the pages the search engine has indexed, from its
// "site:" result pages or from an indexed-pages list exported from its
// webmaster console, and saves the project.
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "CliProject.h"
#include "Command.h"
#include "ProgressLine.h"
#include "RunDriver.h"
#include "RunOutput.h"
#include "StopSignal.h"
#include "editor/IndexCheck.h"
#include "editor/IndexedList.h"
#include "text/FileBytes.h"
#include "text/Format.h"

namespace varnolt::cli {
namespace {

// Upper bound passed to ReadFileBytes for the exported list: 256 shifted left by 20 is 268,435,456
// bytes, that is 256 MiB.
constexpr std::size_t kMaxListBytes = std::size_t{256} << 20;

// Filled by the option parser and read once by RunIndexCheck. The parser allows only one of engine
// and indexedList. query stays an optional so that a --query given as an empty word can be told
// apart from no --query at all.
struct IndexCheckArgs {
    std::string project;
    std::string engine;
    std::string indexedList;
    std::optional<std::string> query;
    long maxResults = 0; // 0: keep the project's setting
    // As with maxResults, 0 means the project's stored pause is kept, because RunIndexCheck
    // applies only values above 0.
    long pagePause = 0;
};

// Builds the check from the exported list when indexedList is set, otherwise from the engine
// address. On failure it prints the reason, stores the exit code in *code and returns nullptr, so
// the caller must test for null before using the check.
std::unique_ptr<IndexCheck> MakeCheck(const IndexCheckArgs& a, DorvaneProject& project, int* code) {
    if (!a.indexedList.empty()) {
        std::string bytes, error;
        // An unreadable or oversized list is a failed run (kExitFailed), not an argument error.
        if (!ReadFileBytes(a.indexedList, kMaxListBytes, &bytes, &error)) {
            std::cerr << "Could not read " << a.indexedList << ": " << error << "\n";
            *code = kExitFailed;
            return nullptr;
        }
        // The list path never touches the query word, which is why --query is excluded together
        // with --indexed-list.
        return std::make_unique<IndexCheck>(project, RunEnvironment::System(), ReadIndexedList(bytes));
    }
    const auto engine = SearchEngine::FromURL(a.engine);
    // An address that SearchEngine::FromURL rejects counts as bad arguments, so the exit code
    // tells a usage mistake apart from a run that failed.
    if (!engine) {
        std::cerr << "Not an http:// or https:// address of a search engine: " << a.engine << "\n";
        *code = kExitBadArguments;
        return nullptr;
    }
    auto check = std::make_unique<IndexCheck>(project, RunEnvironment::System(), *engine);
    // When no --query is given and the check wants its query confirmed, the prompt's title and
    // caption go to stderr and the check's own default word is confirmed. The command therefore
    // never waits for input.
    if (a.query) {
        check->ConfirmQuery(*a.query);
    } else if (check->NeedsQueryConfirmation()) {
        std::cerr << UserText(kIndexQueryTitle) << ": " << UserText(kIndexQueryCaption)
                  << "\nQuerying site:" << check->QueryWord() << " (--query names another one).\n";
        check->ConfirmQuery(check->QueryWord());
    }
    return check;
}

// The StopSignal lives for the whole run. A refusal from DriveRun returns before anything is
// saved. A failure reported by the check still lets the counts print and the project save, so
// marks made before the failure are kept while the exit code stays failed.
int RunIndexCheck(const IndexCheckArgs& a) {
    StopSignal stop;
    auto project = LoadExistingProject(a.project);
    if (!project) return kExitFailed;
    // The overrides are stored as text in the project, so they are saved with it and stay in
    // effect for later runs.
    if (a.maxResults > 0) project->SetGoogleMaxResults(std::to_string(a.maxResults));
    if (a.pagePause > 0) project->SetGooglePagePause(std::to_string(a.pagePause));
    int code = kExitOk;
    auto check = MakeCheck(a, *project, &code);
    if (!check) return code;
    ProgressLine progress;
    if (const auto refusal = DriveRun(*check, progress, StatusText)) {
        PrintMessage(*refusal);
        return kExitFailed;
    }
    if (const auto& failure = check->Failure()) {
        std::cerr << failure->title << ": " << failure->text << "\n";
        code = kExitFailed;
    }
    std::int64_t indexed = 0;
    // This counts indexed items over the whole site map, including marks from earlier runs, while
    // Marked() counts only this run. For example, 40 newly marked could print as "120 of 300 items
    // are known to be indexed".
    for (const auto& item : project->SiteMap().All()) indexed += item->OnGoogle() ? 1 : 0;
    if (!check->Note().Empty()) std::cout << check->Note() << "\n";
    std::cout << check->Completion()->text << "\n"
              << FormatCount(check->Marked()) << " items newly marked as indexed; " << FormatCount(indexed) << " of "
              << FormatCount(project->SiteMap().Count()) << " items are known to be indexed.\n";
    // A nonzero result from SaveVerifiedProject turns even a clean check into kExitFailed.
    if (SaveVerifiedProject([&](std::string* error) { return SaveProjectTo(*project, a.project, error); }) != 0) {
        code = kExitFailed;
    }
    return code;
}

// The arguments sit in a shared_ptr so that the callback, which runs after this setup lambda has
// returned, still owns the fields the options write into.
const RegisterCommand kRegisterIndexCheck([](CLI::App& app, int* result) {
    auto args = std::make_shared<IndexCheckArgs>();
    CLI::App* cmd = app.add_subcommand("index-check", "Mark the pages of a project that the search engine has indexed");
    cmd->add_option("--project", args->project, "Project file (.vlt), saved after the check")->required();
    auto* engine = cmd->add_option("--engine", args->engine,
                                   "Search engine to read site: result pages from (http://www.google.com)");
    auto* list = cmd->add_option("--indexed-list", args->indexedList,
                                 "Indexed pages exported from the webmaster console (CSV with a URL column, "
                                 "or one URL a line)");
    // With excludes, giving both sources is a parse error. --query, --max-results and --page-pause
    // are excluded in the same way because they only affect the engine path.
    engine->excludes(list);
    auto* query = cmd->add_option("--query", args->query, "What follows site: (default: the first page's host)");
    query->excludes(list);
    cmd->add_option("--max-results", args->maxResults,
                    "Most search results to read, a hundred a page (default 1000, what engines serve)")
        ->check(CLI::PositiveNumber)
        ->excludes(list);
    cmd->add_option("--page-pause", args->pagePause, "Seconds to wait between two result pages (default and least 1)")
        ->check(CLI::PositiveNumber)
        ->excludes(list);
    cmd->callback([args, result, engine, list] {
        // Neither source is marked required, so the rule that exactly one must be present is
        // enforced here.
        if (!engine->count() && !list->count()) {
            std::cerr << "Give --engine URL or --indexed-list FILE.\n";
            *result = kExitBadArguments;
            return;
        }
        *result = RunIndexCheck(*args);
    });
});

} // namespace
} // namespace varnolt::cli
