// varnolt-cli highlight RULE --project FILE: runs one of the editor's Find
// Problems rules over a saved project and prints the URLs of the marked
// items, one a line, in site-map order on stdout, then the editor's status
// text on stderr. The project is not changed.
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Command.h"
#include "editor/Highlight.h"
#include "editor/IndexAge.h"
#include "model/DorvaneProject.h"
#include "project/ProjectFile.h"
#include "project/ProjectFileError.h"

namespace varnolt::cli {
namespace {

const std::map<std::string, HighlightRule>& RuleNames() {
    static const std::map<std::string, HighlightRule> names = {
        {"404-errors", HighlightRule::Errors404},
        {"missing-title", HighlightRule::MissingTitles},
        {"missing-keywords", HighlightRule::MissingKeywords},
        {"missing-description", HighlightRule::MissingDescriptions},
        {"google-ignored", HighlightRule::GoogleIgnored},
        {"other-hosts", HighlightRule::OtherHosts},
        {"not-indexed", HighlightRule::NotIndexed},
    };
    return names;
}

struct Args {
    std::string rule;
    std::string project;
};

int Run(const Args& args) {
    DorvaneProject project;
    try {
        LoadFromXML(project, args.project);
    } catch (const ProjectFileError& e) {
        std::cerr << e.what() << '\n';
        return kExitFailed;
    }
    const HighlightRule rule = RuleNames().at(args.rule);

    if (rule == HighlightRule::NotIndexed) {
        // The editor would offer the index check here; the command line
        // reports missing data and goes on with old data.
        const IndexAgeQuestion age = CheckGoogleIndexAge(project.LastGoogleIndex(), DateTime::Now());
        if (age == IndexAgeQuestion::NoData) {
            std::cerr << "No Google Index Data: this project holds no Google index check yet.\n";
            return kExitFailed;
        }
        if (age == IndexAgeQuestion::OldData) {
            std::cerr << "Old Google Index Data: the last Google index check ended "
                      << project.LastGoogleIndex().ToText() << ".\n";
        }
    }

    const HighlightResult result = Highlight(project.SiteMap(), rule);
    for (std::int32_t position = 1; position <= project.SiteMap().Count(); ++position)
        if (result.Marked(position)) std::cout << project.SiteMap().Items(position)->URL() << '\n';
    std::cout.flush();
    std::cerr << result.statusText << '\n';
    return std::cout.good() ? kExitOk : kExitFailed;
}

const RegisterCommand kRegisterHighlight([](CLI::App& app, int* result) {
    auto* cmd = app.add_subcommand("highlight", "List the items one of the editor's problem rules marks");
    auto args = std::make_shared<Args>();
    std::string ruleList;
    for (const auto& [name, rule] : RuleNames()) ruleList += (ruleList.empty() ? "" : ", ") + name;
    cmd->add_option("rule", args->rule, "Rule: " + ruleList)->required()->check(CLI::IsMember([] {
        std::vector<std::string> names;
        for (const auto& entry : RuleNames()) names.push_back(entry.first);
        return names;
    }()));
    cmd->add_option("--project", args->project, "Project file (.vlt)")->required();
    cmd->callback([args, result] { *result = Run(*args); });
});

} // namespace
} // namespace varnolt::cli
