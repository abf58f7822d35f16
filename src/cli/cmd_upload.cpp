// varnolt-cli upload --project FILE.vlt FILE... [--indexnow]: stores the
// files in the project's FTP folder under their own names, in the order
// given; with --indexnow (or the project's IndexNowNotify) the IndexNow key
// file goes up with them and the search engines are then told which pages
// changed, the project keeping its key and the date of the submission.

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "CliProject.h"
#include "Command.h"
#include "FtpCliOptions.h"
#include "ProgressLine.h"
#include "RunDriver.h"
#include "RunOutput.h"
#include "StopSignal.h"
#include "ftp/FtpUpload.h"
#include "generate/GenerateError.h"
#include "generate/IndexNow.h"
#include "platform/SecretMemory.h"
#include "project/ProjectFile.h"

namespace varnolt::cli {
namespace {

// noIndexNow wins over indexNow and over the project's own choice. endpoint, when given, is
// written into the project.
struct UploadArgs {
    std::string project;
    std::vector<std::string> files;
    FtpConnectionOptions connection;
    bool indexNow = false;
    bool noIndexNow = false;
    std::string endpoint;
};

// Tells the search engines of the changed pages; saves the project when the
// run changed it (the key made, the submission date).
int NotifyIndexNow(DorvaneProject& project, const std::string& projectFile) {
    IndexNowRun run(project);
    ProgressLine progress;
    const auto refusal = DriveRun(run, progress, StatusText);
    // The outcome is the refusal when DriveRun gave one, otherwise the run's own message. Success
    // goes to stdout and anything else goes through PrintMessage.
    const UserMessage& outcome = refusal ? *refusal : run.Outcome();
    if (run.Succeeded())
        std::cout << outcome.text << '\n';
    else
        PrintMessage(outcome);
    // The project is saved only when the run changed it. A failed save makes the command fail even
    // when the submission itself succeeded.
    if (project.Dirty()) {
        try {
            SaveToXML(project, projectFile);
        } catch (const std::exception& e) {
            std::cerr << e.what() << '\n';
            return kExitFailed;
        }
    }
    return run.Succeeded() ? kExitOk : kExitFailed;
}

// The order is: project present and loaded, FTP settings present, connection prepared, file list
// built, key file added when notifying, upload, then either the IndexNow notification or saving an
// explicitly given endpoint.
int RunUpload(const UploadArgs& a) {
    std::error_code ec;
    // The file must already exist, so LoadOrCreateProject below never creates a new, empty project
    // for an upload.
    if (!std::filesystem::exists(a.project, ec)) {
        std::cerr << "Project file not found: " << a.project << '\n';
        return kExitFailed;
    }
    std::string error;
    auto project = LoadOrCreateProject(a.project, &error);
    if (!project) {
        std::cerr << error << '\n';
        return kExitFailed;
    }
    // Without a host and a folder there is nowhere to upload. This is reported as an argument
    // error.
    if (project->FTPHost().empty() || project->FTPFolder().empty()) {
        std::cerr << "The project has no FTP server and folder; collect or browse first\n";
        return kExitBadArguments;
    }
    auto store = MakeSystemSecretStore();
    FtpClient ftp;
    std::string password;
    // Prepare fills in the client and the password from the options, the project and the secret
    // store. When it returns false, the command ends as bad arguments.
    if (!a.connection.Prepare(*project, store.get(), ftp, &password)) return kExitBadArguments;
    ftp.SetPassive(project->FTPPASV());

    std::string list;
    for (const auto& f : a.files) {
        // The list handed to FtpUpload separates names with "?": files a.xml and b.txt become
        // "a.xml?b.txt?". A name holding "?" would split into two entries, so it is refused.
        if (f.find('?') != std::string::npos) {
            std::cerr << "A file name holds \"?\": " << f << '\n';
            return kExitBadArguments;
        }
        list += f + "?";
    }
    if (!a.endpoint.empty()) project->SetIndexNowEndpoint(a.endpoint);
    // --no-indexnow beats everything. Otherwise --indexnow or the project's IndexNowNotify turns
    // notification on. Giving both flags therefore means no notification.
    const bool notify = !a.noIndexNow && (a.indexNow || IndexNowNotifyOn(*project));
    if (notify) {
        try {
            // The key is ensured before connecting so that the key file goes up with the pages in
            // the same upload. A GenerateError stops the command before any transfer.
            list = AddIndexNowKeyFile(list, EnsureIndexNowKey(*project));
        } catch (const GenerateError& e) {
            std::cerr << e.what() << '\n';
            return kExitFailed;
        }
    }
    StopSignal stop;
    FtpAccount account{project->FTPHost(), project->FTPPort(), project->FTPUser(), password};
    // The password is copied into the account and the local copy is wiped at once, so only the
    // account holds it during the upload.
    WipeSecret(password);
    FtpUpload upload(ftp, account, project->FTPFolder(), list);
    ProgressLine progress;
    if (const auto refusal = DriveRun(upload, progress, StatusText)) {
        PrintMessage(*refusal);
        return kExitFailed;
    }
    if (!upload.Succeeded()) {
        PrintMessage(upload.Outcome());
        return kExitFailed;
    }
    std::cout << upload.Outcome().text << '\n';
    // When notifying, the exit code and any save come from NotifyIndexNow.
    if (notify) return NotifyIndexNow(*project, a.project);
    if (!a.endpoint.empty()) {
        // An endpoint given for later notifications is kept.
        try {
            SaveToXML(*project, a.project);
        } catch (const std::exception& e) {
            std::cerr << e.what() << '\n';
            return kExitFailed;
        }
    }
    return kExitOk;
}

const RegisterCommand kRegisterUpload([](CLI::App& app, int* result) {
    auto* cmd = app.add_subcommand("upload", "Upload files into the project's FTP folder");
    auto a = std::make_shared<UploadArgs>();
    cmd->add_option("--project", a->project, "Project file (.vlt) with the FTP settings")->required();
    cmd->add_option("files", a->files, "Files to upload, in order")->required();
    a->connection.AddTo(cmd);
    cmd->add_flag("--indexnow", a->indexNow,
                  "After the upload, tell the search engines which pages changed since the last submission "
                  "(IndexNow; default: the project's choice)");
    cmd->add_flag("--no-indexnow", a->noIndexNow, "Do not notify the search engines, whatever the project says");
    cmd->add_option("--indexnow-endpoint", a->endpoint,
                    std::string("IndexNow endpoint, stored in the project (default: ") + kDefaultIndexNowEndpoint +
                        ")");
    cmd->callback([a, result] { *result = RunUpload(*a); });
});

} // namespace
} // namespace varnolt::cli
