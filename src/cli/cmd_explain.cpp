// varnolt-cli explain URL: why a page is (or is not) taken into the site map
// by a live crawl. Each admission rule is shown in the order the crawl
// applies it, with the line or entry that decided.
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "CliProject.h"
#include "Command.h"
#include "collect/AdmissionRules.h"
#include "net/RobotsTxt.h"

namespace varnolt::cli {
namespace {

// Decides whether a URL would be admitted by running five checks in crawl order: robots.txt,
// ignore patterns, maximum length, dynamic URLs and extension. Each check records a RuleLine
// whether or not an earlier one refused, so every refusing rule is printed. The effective length
// limit, dynamic setting and extension list are taken from the command line when given, otherwise
// from the project's live settings. The registration lambda binds CLI11 options to an ExplainArgs
// held in a shared_ptr that the callback captures. Exit code 3 means the URL was refused, which a
// script can tell apart from kExitFailed and kExitBadArguments, used when the project or
// robots.txt cannot be read.
constexpr int kExitRefused = 3;

// An empty robotsFile, maxLength or extensions means the option was not given, and the project's
// value applies.
struct ExplainArgs {
    std::string url;
    std::string project;
    std::string robotsFile;
    bool fetchRobots = false;
    std::string agent = "SiteMapVarnoltBot";
    std::string maxLength;
    std::string extensions;
    // Kept as the option handle rather than a bool because RunExplain reads its count(); the
    // handle is assigned when the command is registered.
    CLI::Option* ignoreDynamic = nullptr;
};

// passed == false marks the check as refused, and its name then joins the verdict line.
struct RuleLine {
    bool passed;
    std::string name;
    std::string why;
};

std::string Quote(const std::string& text) { return "\"" + text + "\""; }

int RunExplain(const ExplainArgs& a) {
    std::string error;
    auto project = LoadOrCreateProject(a.project, &error);
    if (!project) {
        std::cerr << error << "\n";
        return kExitFailed;
    }
    if (!a.extensions.empty()) project->SetValidExtensions(a.extensions);
    // --max-length wins over the project's live value; when the text does not parse, the limit is
    // 100. For example, with no option and a live value of "200" the limit is 200.
    const std::string lengthText = a.maxLength.empty() ? project->LiveMaxURLLength() : a.maxLength;
    const long maxLength = ParseMaxURLLength(lengthText).value_or(100);
    // The flag can only switch ignoring on: without it the project's live setting decides, so a
    // project that ignores dynamic URLs cannot be overruled from here.
    const bool ignoreDynamic = a.ignoreDynamic->count() > 0 || project->LiveIgnoreDynamic();
    // Built after SetValidExtensions, so an --extensions list replaces the project's list in the
    // extension check.
    const AdmissionRules rules(project->IgnoreURLs(), project->ValidExtensions());

    std::vector<RuleLine> lines;

    // 1. robots.txt
    const std::string path = RobotsPathOf(a.url);
    // robots.txt is checked only on request; a file takes precedence, and registration forbids
    // giving both options.
    if (!a.robotsFile.empty() || a.fetchRobots) {
        RobotsTxt robots;
        std::string source;
        if (!a.robotsFile.empty()) {
            // Read as binary so the parser gets the file's bytes unchanged.
            std::ifstream in(a.robotsFile, std::ios::binary);
            if (!in) {
                std::cerr << "Could not read " << a.robotsFile << "\n";
                return kExitFailed;
            }
            std::ostringstream text;
            text << in.rdbuf();
            // The agent name is passed to the parser so that the rules for that crawler are used.
            robots = RobotsTxt::Parse(text.str(), a.agent);
            source = a.robotsFile;
        } else {
            source = RobotsURLFor(a.url);
            // An empty robots URL means the scheme is neither http nor https, which is a usage
            // error rather than a failure.
            if (source.empty()) {
                std::cerr << "Not an http:// or https:// URL: " << a.url << "\n";
                return kExitBadArguments;
            }
            TransferOptions options;
            options.userAgent = a.agent;
            robots = LoadRobotsTxt(source, a.agent, options);
        }
        // The check uses the path from RobotsPathOf, not the full URL.
        const RobotsVerdict verdict = robots.Check(path);
        std::string why = (verdict.allowed ? "allowed for " : "disallowed for ") + Quote(a.agent) + " by " + source;
        // A positive line number means a specific robots.txt line decided, and that line is
        // quoted; otherwise any note the verdict carries is appended in English.
        if (verdict.lineNumber > 0)
            why += ", line " + std::to_string(verdict.lineNumber) + ": " + Quote(verdict.line);
        else if (!verdict.note.Empty())
            why += ": " + verdict.note.English();
        lines.push_back({verdict.allowed, "robots.txt", why});
    } else {
        // An unchecked robots.txt counts as passed, so it never refuses the URL.
        lines.push_back({true, "robots.txt", "not checked (give --robots FILE or --fetch-robots)"});
    }

    // 2. ignore patterns
    if (const std::string* entry = rules.MatchingIgnore(a.url))
        lines.push_back({false, "ignore patterns", "matches the pattern " + Quote(*entry)});
    else
        lines.push_back(
            {true, "ignore patterns", "matches none of " + std::to_string(rules.IgnoreList().size()) + " patterns"});

    // 3. maximum length
    const std::string length =
        std::to_string(a.url.size()) + " characters, at most " + std::to_string(maxLength) + " admitted";
    // The text always shows the size and the limit, and PassesLength alone decides the outcome.
    // For example, a URL of 120 characters with a limit of 100 gives "120 characters, at most 100
    // admitted".
    lines.push_back({AdmissionRules::PassesLength(a.url, maxLength), "maximum length", length});

    // 4. dynamic URLs
    const bool dynamic = a.url.find('?') != std::string::npos;
    // A URL counts as dynamic when it contains '?'; when dynamic URLs are not ignored, this check
    // passes whatever the URL is.
    if (!ignoreDynamic)
        lines.push_back({true, "dynamic URLs", "dynamic URLs are crawled"});
    else
        lines.push_back({!dynamic, "dynamic URLs",
                         dynamic ? "the URL has a query and dynamic URLs are ignored" : "the URL has no query"});

    // 5. extension
    const std::string extension = URLExtension(a.url);
    // There are three outcomes: a listed extension matches; no entry matches but
    // HasValidLiveExtension still admits the URL, and the reason is chosen from the trailing '/';
    // or the URL is refused.
    if (const std::string* entry = rules.MatchingExtension(a.url)) {
        lines.push_back({true, "extension", "extension " + Quote(extension) + " matches the entry " + Quote(*entry)});
    } else if (rules.HasValidLiveExtension(a.url)) {
        lines.push_back({true, "extension",
                         (!a.url.empty() && a.url.back() == '/') ? "the URL names a folder (ends with \"/\")"
                                                                 : "the last segment has no \".\""});
    } else {
        lines.push_back(
            {false, "extension", "extension " + Quote(extension) + " matches none of the valid extensions"});
    }

    // All lines are printed before the verdict so that every refusal is visible, not just the
    // first.
    std::cout << "URL: " << a.url << "\n";
    std::string refusedBy;
    int n = 0;
    for (const RuleLine& line : lines) {
        std::cout << ++n << ". " << line.name << ": " << (line.passed ? "passed" : "REFUSED") << " - " << line.why
                  << "\n";
        // The names of refusing checks are joined with ", ", for example "robots.txt, maximum
        // length".
        if (!line.passed) refusedBy += (refusedBy.empty() ? "" : ", ") + line.name;
    }
    if (refusedBy.empty()) {
        // These checks alone cannot guarantee a crawl reaches the page, so the verdict names the
        // two conditions left unchecked.
        std::cout << "Verdict: admitted (a page that links to it on the site must also be reached, "
                     "and its head must not say noindex)\n";
        return kExitOk;
    }
    std::cout << "Verdict: refused by " << refusedBy << "\n";
    return kExitRefused;
}

// Runs at static initialisation. The shared_ptr keeps the argument storage alive from option
// parsing until the callback calls RunExplain.
const RegisterCommand kRegisterExplain([](CLI::App& app, int* result) {
    auto args = std::make_shared<ExplainArgs>();
    CLI::App* cmd = app.add_subcommand("explain", "Explain whether a crawl takes a URL into the site map");
    cmd->add_option("URL", args->url, "The page's full URL")->required();
    cmd->add_option("--project", args->project, "Project file whose filters and live settings apply")
        ->check(CLI::ExistingFile);
    auto* robots =
        cmd->add_option("--robots", args->robotsFile, "robots.txt file to check against")->check(CLI::ExistingFile);
    auto* fetch = cmd->add_flag("--fetch-robots", args->fetchRobots)
                      ->description("Fetch the site's robots.txt and check against it");
    // CLI11 rejects a command line that gives both --robots and --fetch-robots.
    robots->excludes(fetch);
    // capture_default_str makes the help text show the default agent name.
    cmd->add_option("--agent", args->agent, "Crawler name robots.txt rules are read for")->capture_default_str();
    // Checked as positive here but kept as text; ParseMaxURLLength converts it in RunExplain.
    cmd->add_option("--max-length", args->maxLength, "Longest URL admitted")->check(CLI::PositiveNumber);
    cmd->add_option("--extensions", args->extensions, "Valid extensions, separated by \";\"");
    args->ignoreDynamic = cmd->add_flag("--ignore-dynamic")->description("Dynamic URLs are ignored");
    cmd->callback([args, result] { *result = RunExplain(*args); });
});

} // namespace
} // namespace varnolt::cli
