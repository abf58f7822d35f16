// varnolt-cli upload --project FILE.vlt FILE...: stores the files in the
// project's FTP folder under their own names, in the order given.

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
#include "platform/SecretMemory.h"

namespace varnolt::cli {
namespace {

struct UploadArgs {
    std::string project;
    std::vector<std::string> files;
    FtpConnectionOptions connection;
};

int RunUpload(const UploadArgs& a) {
    std::error_code ec;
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
    if (project->FTPHost().empty() || project->FTPFolder().empty()) {
        std::cerr << "The project has no FTP server and folder; collect or browse first\n";
        return kExitBadArguments;
    }
    auto store = MakeSystemSecretStore();
    FtpClient ftp;
    std::string password;
    if (!a.connection.Prepare(*project, store.get(), ftp, &password)) return kExitBadArguments;
    ftp.SetPassive(project->FTPPASV());

    std::string list;
    for (const auto& f : a.files) {
        if (f.find('?') != std::string::npos) {
            std::cerr << "A file name holds \"?\": " << f << '\n';
            return kExitBadArguments;
        }
        list += f + "?";
    }
    StopSignal stop;
    FtpAccount account{project->FTPHost(), project->FTPPort(), project->FTPUser(), password};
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
    return kExitOk;
}

const RegisterCommand kRegister([](CLI::App& app, int* result) {
    auto* cmd = app.add_subcommand("upload", "Upload files into the project's FTP folder");
    auto a = std::make_shared<UploadArgs>();
    cmd->add_option("--project", a->project, "Project file (.vlt) with the FTP settings")->required();
    cmd->add_option("files", a->files, "Files to upload, in order")->required();
    a->connection.AddTo(cmd);
    cmd->callback([a, result] { *result = RunUpload(*a); });
});

} // namespace
} // namespace varnolt::cli
