// varnolt-cli ftp --project FILE.vlt [settings]: collects the files of the
// project's FTP folder into its site map, prints the report and saves the
// project (the password goes to the keyring when there is one).

#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "Command.h"
#include "CliProject.h"
#include "FtpCliOptions.h"
#include "ProgressLine.h"
#include "RunOutput.h"
#include "StopSignal.h"
#include "VerifyOnline.h"
#include "collect/FtpCollector.h"
#include "ftp/FtpCredentials.h"

namespace varnolt::cli {
namespace {

struct FtpArgs {
    std::string project;
    std::optional<std::string> host, port, user, folder, prefix, changeFreq, maxLength;
    std::optional<bool> pasv, setLastMod;
    CLI::Option* verify = nullptr;  // --verify / --no-verify
    FtpConnectionOptions connection;
};

void Apply(const FtpArgs& a, DorvaneProject& p) {
    if (a.host) p.SetFTPHost(*a.host);
    if (a.port) p.SetFTPPort(*a.port);
    if (a.user) p.SetFTPUser(*a.user);
    if (a.folder) p.SetFTPFolder(a.folder->empty() || a.folder->back() != '/' ? *a.folder + "/" : *a.folder);
    if (a.prefix) p.SetFTPURLPrefix(*a.prefix);
    if (a.changeFreq) p.SetFTPUpdateFreq(*a.changeFreq);
    if (a.maxLength) p.SetFTPMaxURLLength(*a.maxLength);
    if (a.pasv) p.SetFTPPASV(*a.pasv);
    if (a.setLastMod) p.SetFTPSetLastMod(*a.setLastMod);
    if (a.verify->count()) p.SetFTPVerifyOnline(a.verify->as<bool>());
}

std::string OneLine(std::string text) {
    for (auto pos = text.find("\r\n"); pos != std::string::npos; pos = text.find("\r\n"))
        text.replace(pos, 2, " ");
    return text;
}

int RunFtp(const FtpArgs& a) {
    std::string error;
    auto project = LoadOrCreateProject(a.project, &error);
    if (!project) {
        std::cerr << error << '\n';
        return kExitFailed;
    }
    Apply(a, *project);
    auto store = MakeSystemSecretStore();
    FtpClient ftp;
    std::string password;
    if (!a.connection.Prepare(*project, store.get(), ftp, &password)) return kExitBadArguments;

    FtpCollector collector(*project, RunEnvironment::System(), ftp);
    collector.SetPassword(password);
    collector.SetErrorHandler([](const std::string& text) { std::cerr << OneLine(text) << '\n'; });
    if (auto refusal = collector.Start()) {
        std::cerr << refusal->title << ' ' << OneLine(refusal->text) << '\n';
        return refusal->inputProblem ? kExitBadArguments : kExitFailed;
    }
    StopSignal stop;
    ProgressLine progress;
    while (!collector.Step(25)) {
        ForwardStop(collector.Run());
        progress.Show(collector.Run().Progress().collected);
    }
    progress.Show(collector.Run().Progress().collected, true);
    progress.Close();
    collector.Finish();
    std::string report = collector.Run().GetReport().PlainText();
    for (auto pos = report.find("\r\n"); pos != std::string::npos; pos = report.find("\r\n", pos))
        report.erase(pos, 1);
    std::cout << report;
    VerifyAfterCollection(*project, project->FTPVerifyOnline());

    if (!SaveProjectWithSecrets(*project, store.get(), a.project, &error)) {
        std::cerr << "The project could not be saved: " << error << '\n';
        return kExitFailed;
    }
    return collector.Errors().empty() ? kExitOk : kExitFailed;
}

const RegisterCommand kRegister([](CLI::App& app, int* result) {
    auto* cmd = app.add_subcommand("ftp", "Collect the files of an FTP folder into a project's sitemap");
    auto a = std::make_shared<FtpArgs>();
    cmd->add_option("--project", a->project, "Project file (.vlt); created when missing, saved after the run")
        ->required();
    cmd->add_option("--host", a->host, "Server: host, ftp://host, ftps://host (TLS) or sftp://host");
    cmd->add_option("--port", a->port, "Port (default 21)");
    cmd->add_option("--user", a->user, "User name");
    cmd->add_option("--folder", a->folder, "Server folder to collect");
    cmd->add_option("--prefix", a->prefix, "URL that stands for the folder (include http:// and a final /)");
    cmd->add_option("--change-freq", a->changeFreq, "Change frequency of collected items")
        ->check(CLI::IsMember({"Always", "Hourly", "Daily", "Weekly", "Monthly", "Yearly", "Never"}));
    cmd->add_option("--max-length", a->maxLength, "Longest URL admitted")
        ->check(CLI::IsMember({"50", "100", "200", "500"}));
    cmd->add_flag("--pasv,!--no-pasv", a->pasv, "Use passive mode (or not)");
    cmd->add_flag("--set-lastmod,!--no-set-lastmod", a->setLastMod,
                  "Set Last Modified to the file dates (or to today)");
    a->verify = cmd->add_flag("--verify,!--no-verify")
                    ->description("Synchronize titles and meta tags with the live web site afterwards (or not)");
    a->connection.AddTo(cmd);
    cmd->callback([a, result] { *result = RunFtp(*a); });
});

} // namespace
} // namespace varnolt::cli
