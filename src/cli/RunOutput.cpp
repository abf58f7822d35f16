#include "RunOutput.h"

#include <iostream>

#include "CliProject.h"

namespace varnolt::cli {

void ForwardStop(CollectionRun& run) {
    if (StopSignal::Requested() && !run.StopRequested()) run.RequestStop();
}

int CompleteCollection(CollectionRun& run, ProgressLine& progress, const CollectorOptions& options) {
    run.BeginFinish();
    while (!run.FinishStep(500)) {
        const RunProgress& p = run.Progress();
        progress.Show(p.progress + " " +
                      (run.Kind() == CollectorKind::Live ? p.timeRemaining : p.collected));
    }
    progress.Close();
    std::cout << run.GetReport().PlainText();
    std::cout.flush();

    int code = 0;
    std::string error;
    if (!options.reportFile.empty() &&
        !WriteWholeFile(options.reportFile, run.GetReport().ToRtf(), &error)) {
        std::cerr << error << "\n";
        code = 1;
    }
    if (!options.listFile.empty()) {
        std::string list;
        for (const auto& item : run.Project().SiteMap().All()) list += item->URL() + "\n";
        if (!WriteWholeFile(options.listFile, list, &error)) {
            std::cerr << error << "\n";
            code = 1;
        }
    }
    if (!SaveProjectTo(run.Project(), options.project, &error)) {
        std::cerr << "Could not save the project: " << error << "\n";
        code = 1;
    }
    return code;
}

} // namespace varnolt::cli
