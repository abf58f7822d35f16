/*
 * Formats run output for the terminal and writes a finished collection's results: the plain report
 * on stdout, then the optional RTF report and URL list, then the project save. StatusText builds
 * the status line DriveRun shows.
 */
#include "RunOutput.h"

#include <iostream>

#include "CliProject.h"

namespace varnolt::cli {

std::string ReplaceLineEnds(const std::string& text, char with) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a CR directly followed by LF is replaced; a lone CR or LF is copied, so "a\r\nb\rc"
        // with ' ' becomes "a b\rc".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += with;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

void PrintMessage(const UserMessage& message) {
    std::cerr << message.title << ' ' << OneLine(message.text.English()) << '\n';
}

std::string StatusText(const ProgressSnapshot& p) {
    std::string line;
    // Labels join in this fixed order, two spaces apart; any left empty after dropping trailing
    // line breaks is skipped.
    for (const UserText* label : {&p.progress, &p.mode, &p.collected, &p.remaining, &p.timeRemaining}) {
        std::string text = label->English();
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        if (text.empty()) continue;
        if (!line.empty()) line += "  ";
        line += text;
    }
    return line;
}

int WriteCollectionResults(CollectionRun& run, const CollectorOptions& options, const ProjectSaver& save) {
    std::cout << ReplaceLineEnds(run.GetReport().PlainText(), '\n');
    std::cout.flush();

    // Each step runs even when an earlier one failed, so a failed report write still saves the
    // project; any failure makes the code 1.
    int code = 0;
    std::string error;
    if (!options.reportFile.empty() && !WriteWholeFile(options.reportFile, run.GetReport().ToRtf(), &error)) {
        std::cerr << error << "\n";
        code = 1;
    }
    if (!options.listFile.empty()) {
        std::string list;
        for (const auto& item : run.Project().SiteMap().All()) list.append(item->URL()) += '\n';
        if (!WriteWholeFile(options.listFile, list, &error)) {
            std::cerr << error << "\n";
            code = 1;
        }
    }
    if (!save(&error)) {
        std::cerr << "Could not save the project: " << error << "\n";
        code = 1;
    }
    return code;
}

int SaveVerifiedProject(const ProjectSaver& save) {
    std::string error;
    if (save(&error)) return 0;
    std::cerr << "Could not save the project: " << error << "\n";
    return 1;
}

} // namespace varnolt::cli
