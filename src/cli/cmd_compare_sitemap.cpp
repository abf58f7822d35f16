// varnolt-cli compare-sitemap (URL|FILE) --project FILE.vlt: compares the
// sitemap a site publishes with the project's site map. Prints a table on
// stdout, one line per difference:
//   not-in-project  URL  why the project lacks it
//   not-published   URL
// and a summary on stderr. Exit codes: 0 no difference, 3 differences
// found, 1 the sitemap or the project could not be read, 2 bad arguments.
// The project is not changed.
#include <algorithm>
#include <iostream>
#include <memory>
#include <string>

#include "CliProject.h"
#include "Command.h"
#include "ProgressLine.h"
#include "RunDriver.h"
#include "RunOutput.h"
#include "StopSignal.h"
#include "editor/SitemapComparison.h"
#include "text/Format.h"

namespace varnolt::cli {
namespace {

// Exit code for a finished comparison that found differences, beside the shared 0, 1 and 2.
constexpr int kExitDifferent = 3;

struct CompareArgs {
    std::string source;
    std::string project;
    // Defaults to the comparison's own limit, so not naming --max-checks changes nothing.
    std::size_t maxChecks = ComparisonLimits{}.maxChecks;
};

void PrintTable(const SitemapComparison& c, const DorvaneProject& project) {
    constexpr const char* kPublishedOnly = "not-in-project";
    constexpr const char* kProjectOnly = "not-published";
    // The URL column is as wide as the longest URL shown, and at least 3 for its "URL" header; it
    // then gets two spaces more.
    std::size_t width = 3;
    for (const auto& entry : c.publishedOnly) width = std::max(width, entry.url.size());
    for (const std::int32_t position : c.missingFromPublished)
        width = std::max(width, project.SiteMap().Items(position)->URL().size());
    // resize only grows the text: one longer than `to` is kept whole and just pushes the next
    // column along, while "not-in-project" (14 characters) is padded to 16.
    const auto pad = [](std::string text, std::size_t to) {
        text.resize(std::max(text.size(), to), ' ');
        return text;
    };
    std::cout << pad("STATUS", 16) << pad("URL", width + 2) << "WHY\n";
    for (const auto& entry : c.publishedOnly)
        std::cout << pad(kPublishedOnly, 16) << pad(entry.url, width + 2) << entry.WhyText() << '\n';
    // Project-only rows have no reason column, so their URL is not padded.
    for (const std::int32_t position : c.missingFromPublished)
        std::cout << pad(kProjectOnly, 16) << project.SiteMap().Items(position)->URL() << '\n';
}

int RunCompare(const CompareArgs& a) {
    // Installed first, so a stop signal during the fetch ends the check through its stop request.
    StopSignal stop;
    auto project = LoadExistingProject(a.project);
    if (!project) return kExitFailed;
    ComparisonLimits limits;
    limits.maxChecks = a.maxChecks;
    PublishedSitemapCheck check(*project, a.source, limits);
    ProgressLine progress;
    if (const auto refusal = DriveRun(check, progress, StatusText)) {
        PrintMessage(*refusal);
        return kExitFailed;
    }
    const SitemapComparison& c = check.Result();
    // Problems with single sitemaps are printed even when the check then fails as a whole.
    for (const SitemapProblem& problem : c.problems) std::cerr << problem.sitemap << ": " << problem.text << '\n';
    if (const auto& failure = check.Failure()) {
        std::cerr << failure->title << ": " << failure->text << '\n';
        return kExitFailed;
    }
    PrintTable(c, *project);
    std::cout.flush();
    std::cerr << FormatCount(static_cast<std::int64_t>(c.publishedCount)) << " URLs in the published sitemap, "
              << FormatCount(static_cast<std::int64_t>(c.publishedOnly.size())) << " of them not in the project; "
              << FormatCount(static_cast<std::int64_t>(c.missingFromPublished.size())) << " of the project's "
              << FormatCount(project->SiteMap().Count()) << " URLs missing from it.\n";
    // A failed write to stdout, such as a closed pipe, means the table may be incomplete, so the
    // result is 1 instead of 0 or 3.
    if (!std::cout.good()) return kExitFailed;
    return c.Same() ? kExitOk : kExitDifferent;
}

const RegisterCommand kRegisterCompareSitemap([](CLI::App& app, int* result) {
    // The arguments live in a shared_ptr that the callback captures, so they outlive this setup
    // lambda until the command runs.
    auto args = std::make_shared<CompareArgs>();
    CLI::App* cmd = app.add_subcommand(
        "compare-sitemap",
        "Compare the sitemap a site publishes with the project: exit 0 when they list the same URLs, 3 when not, "
        "1 when either cannot be read");
    cmd->add_option("SITEMAP", args->source,
                    "Address (http:// or https://) or file of the published sitemap or sitemap index")
        ->required();
    cmd->add_option("--project", args->project, "Project file (.vlt), read only")->required();
    cmd->add_option("--max-checks", args->maxChecks,
                    "Most pages fetched to tell why a URL is missing from the project (default 500)")
        ->check(CLI::NonNegativeNumber);
    cmd->callback([args, result] { *result = RunCompare(*args); });
});

} // namespace
} // namespace varnolt::cli
