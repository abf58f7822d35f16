#pragma once

#include <CLI/CLI.hpp>

#include <optional>
#include <string>

#include "model/DorvaneProject.h"

namespace varnolt::cli {

// Options every collecting command shares: the project file, the URL
// filters and the report file. Settings not given keep the project's
// values (a new project's defaults when the file does not exist yet).
struct CollectorOptions {
    std::string project;     // --project FILE.vlt
    std::string changeFreq;  // --change-freq
    std::string maxLength;   // --max-length
    std::string extensions;  // --extensions "html; htm"
    std::string ignoreFile;  // --ignore-file FILE (one pattern a line)
    std::string optionsFile; // --options FILE.opt
    std::string reportFile;  // --report FILE.rtf
    std::string listFile;    // --list-urls FILE: the site map's URLs, one a line
};

void AddCollectorOptions(CLI::App* command, CollectorOptions& options);

// Takes a change frequency in any letter case and hands it on capitalised;
// anything else is an argument error.
CLI::Validator ChangeFreqWord();

// A "--x / --no-x" pair given as one option ("--x,!--no-x"): nullopt when
// neither was named, so the project's stored value stays. Naming both is
// an argument error.
class OnOffFlag {
public:
    void AddTo(CLI::App* command, const std::string& names, const std::string& description);
    std::optional<bool> Value() const;

private:
    bool value_ = false;
    CLI::Option* option_ = nullptr;
};

// The report and URL list checked before the run (CheckOutputs): their
// folders can be written, and neither names the project, an input file or
// the other. False with the reason in *error.
bool CheckCollectorOutputs(const CollectorOptions& options, std::string* error);

// Puts the filter options (extensions, ignore patterns) into the project.
// False with a message when a named file cannot be read.
bool ApplyFilterOptions(const CollectorOptions& options, DorvaneProject& project, std::string* error);

} // namespace varnolt::cli
