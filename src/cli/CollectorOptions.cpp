/*
 * Declares the collector commands' shared CLI11 options and applies them to a project.
 * ChangeFreqWord rewrites the change frequency to its normal form while the command line is
 * parsed. OnOffFlag tells a flag that was left out apart from one that was given.
 * CheckCollectorOutputs should run before the collection, and ApplyFilterOptions is applied to the
 * loaded project.
 */
#include "CollectorOptions.h"

#include <array>
#include <fstream>
#include <sstream>

#include "CliProject.h"
#include "collect/OptionFile.h"
#include "model/ChangeFreq.h"
#include "text/Case.h"

namespace varnolt::cli {

void AddCollectorOptions(CLI::App* command, CollectorOptions& o) {
    command->add_option("--project", o.project, "Project file (.vlt): read when it exists, then saved with the result");
    command
        ->add_option("--change-freq", o.changeFreq,
                     "Change frequency of collected pages: Always, Hourly, Daily, Weekly, Monthly, "
                     "Yearly or Never")
        ->transform(ChangeFreqWord());
    command->add_option("--max-length", o.maxLength, "Longest URL admitted, in characters")->check(CLI::PositiveNumber);
    command->add_option("--extensions", o.extensions,
                        "File extensions to index, separated by \";\" (e.g. \"html; htm; php\")");
    command->add_option("--ignore-file", o.ignoreFile, "File of URL ignore patterns, one per line (\"*\" as wild card)")
        ->check(CLI::ExistingFile);
    command->add_option("--options", o.optionsFile, "Option file (.opt) with extensions and ignore patterns")
        ->check(CLI::ExistingFile);
    command->add_option("--report", o.reportFile, "Save the collection report as an RTF file");
    command->add_option("--list-urls", o.listFile,
                        "Write the site map's URLs to a file, one a line, in site-map order");
}

CLI::Validator ChangeFreqWord() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const auto word = varnolt::NormaliseChangeFreq(text);
            if (!word) return "Unknown change frequency: " + text;
            // Rewriting text in place is what passes the normalised word on to o.changeFreq.
            text = *word;
            return {};
        },
        "CHANGE-FREQ", "change frequency");
}

void OnOffFlag::AddTo(CLI::App* command, const std::string& names, const std::string& description) {
    // With the Throw policy, giving the flag more than once is a parse error.
    option_ = command->add_flag(names, value_, description)->multi_option_policy(CLI::MultiOptionPolicy::Throw);
}

std::optional<bool> OnOffFlag::Value() const {
    // nullopt means the flag was not given, so the project's own setting can be kept.
    if (!option_ || option_->count() == 0) return std::nullopt;
    return value_;
}

bool CheckCollectorOutputs(const CollectorOptions& o, std::string* error) {
    // Only the report and URL list are outputs; the project, ignore file and option file are the
    // inputs they must not overwrite.
    return CheckOutputs({{"--report", o.reportFile}, {"--list-urls", o.listFile}},
                        {{"--project", o.project}, {"--ignore-file", o.ignoreFile}, {"--options", o.optionsFile}},
                        error);
}

// The order sets precedence: the option file is applied first, --ignore-file then replaces its
// ignore patterns, and --extensions replaces its extensions.
bool ApplyFilterOptions(const CollectorOptions& o, DorvaneProject& project, std::string* error) {
    if (!o.optionsFile.empty()) {
        OptionTexts texts;
        if (!LoadOptionFile(o.optionsFile, &texts, error)) return false;
        project.SetValidExtensions(texts.validExtensions);
        project.SetIgnoreURLs(texts.ignoreURLs);
    }
    if (!o.ignoreFile.empty()) {
        // Reading in binary keeps the CR of CR LF lines, which is stripped by hand below.
        std::ifstream in(o.ignoreFile, std::ios::binary);
        if (!in) {
            if (error) *error = "Could not read " + o.ignoreFile;
            return false;
        }
        std::string line;
        std::string joined;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // Lines are rejoined with CR LF between them, so "a\r\nb\n" gives "a\r\nb".
            if (!joined.empty()) joined += "\r\n";
            joined += line;
        }
        project.SetIgnoreURLs(joined);
    }
    if (!o.extensions.empty()) project.SetValidExtensions(o.extensions);
    return true;
}

} // namespace varnolt::cli
