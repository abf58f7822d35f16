// varnolt-cli ftp --project FILE.vlt [settings]: collects the files of the
// project's FTP folder into its site map, prints the report and saves the
// project (the password goes to the keyring when there is one).

#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "CliProject.h"
#include "CollectorOptions.h"
#include "Command.h"
#include "FtpCliOptions.h"
#include "ProgressLine.h"
#include "RenderOptions.h"
#include "RunDriver.h"
#include "RunOutput.h"
#include "StopSignal.h"
#include "VerifyOnline.h"
#include "collect/FtpCollector.h"
#include "ftp/FtpCredentials.h"
#include "platform/SecretMemory.h"

namespace varnolt::cli {
namespace {

// Applies the FTP settings given on the command line to a project loaded for the run, prepares an
// FtpClient and password through FtpConnectionOptions, and drives an FtpCollector with a progress
// line while errors go to stderr. The save lambda passes the system secret store to SaveProjectTo,
// so both saving the collection results and the optional save after online verification go through
// it. Loading and connection problems exit early. A run that completes and saves but reported
// collection errors still exits with kExitFailed.
struct FtpArgs {
    std::string project;
    // std::nullopt means the option was absent, and Apply leaves the project's stored value
    // untouched.
    std::optional<std::string> host, port, user, folder, prefix, changeFreq, maxLength;
    // Three-state switches: Value() is empty when neither --NAME nor --no-NAME was given.
    OnOffFlag pasv, setLastMod, verify;
    RenderOptions render;
    FtpConnectionOptions connection;
};

// Settings named on the command line go into the project; the others keep
// the project's stored values.
void Apply(const FtpArgs& a, DorvaneProject& p) {
    if (a.host) p.SetFTPHost(*a.host);
    if (a.port) p.SetFTPPort(*a.port);
    if (a.user) p.SetFTPUser(*a.user);
    // The stored folder always ends with '/': "pub" becomes "pub/", an empty folder becomes "/",
    // and "pub/" is kept as is.
    if (a.folder) p.SetFTPFolder(a.folder->empty() || a.folder->back() != '/' ? *a.folder + "/" : *a.folder);
    if (a.prefix) p.SetFTPURLPrefix(*a.prefix);
    if (a.changeFreq) p.SetFTPUpdateFreq(*a.changeFreq);
    if (a.maxLength) p.SetFTPMaxURLLength(*a.maxLength);
    if (const auto on = a.pasv.Value()) p.SetFTPPASV(*on);
    if (const auto on = a.setLastMod.Value()) p.SetFTPSetLastMod(*on);
    if (const auto on = a.verify.Value()) p.SetFTPVerifyOnline(*on);
    ApplyRenderOptions(a.render, p);
}

int RunFtp(const FtpArgs& a) {
    std::string error;
    auto project = LoadProjectForRun(a.project, &error);
    if (!project) {
        std::cerr << error << '\n';
        return kExitFailed;
    }
    // Applied before Prepare so the connection uses any host, port or user given on the command
    // line.
    Apply(a, *project);
    auto store = MakeSystemSecretStore();
    FtpClient ftp;
    std::string password;
    // Prepare sets up the client and fills the password; returning false counts as a usage error.
    if (!a.connection.Prepare(*project, store.get(), ftp, &password)) return kExitBadArguments;

    // After the password prompt, which Ctrl-C must still end.
    StopSignal stop;
    FtpCollector collector(*project, RunEnvironment::System(), ftp);
    // The collector receives the password before WipeSecret clears the local string.
    collector.SetPassword(password);
    WipeSecret(password);
    collector.SetErrorHandler([](const UserText& text) { std::cerr << OneLine(text.English()) << '\n'; });
    ProgressLine progress;
    // A refusal returned by DriveRun is printed and ends the run before anything is written or
    // saved.
    if (const auto refusal = DriveRun(collector, progress, StatusText)) {
        PrintMessage(*refusal);
        return kExitFailed;
    }
    CollectorOptions outputs;
    outputs.project = a.project;
    // The secret store goes with every save, both after collection and after verification.
    const auto save = [&](std::string* saveError) {
        return SaveProjectTo(*project, a.project, saveError, store.get());
    };
    int code = WriteCollectionResults(collector, outputs, save);
    if (code != kExitOk) return code;
    // Verification runs only when the project's FTP setting, possibly set by --verify, asks for
    // it; the project is then saved again.
    if (VerifyAfterCollection(*project, project->FTPVerifyOnline())) code = SaveVerifiedProject(save);
    if (code != kExitOk) return code;
    // Errors reported during collection make the exit code kExitFailed even though the results
    // were written.
    return collector.Errors().empty() ? kExitOk : kExitFailed;
}

const RegisterCommand kRegisterFtp([](CLI::App& app, int* result) {
    auto* cmd = app.add_subcommand("ftp", "Collect the files of an FTP folder into a project's sitemap");
    auto a = std::make_shared<FtpArgs>();
    cmd->add_option("--project", a->project, "Project file (.vlt); created when missing, saved after the run")
        ->required();
    cmd->add_option("--host", a->host, "Server: host, ftp://host, ftps://host (TLS) or sftp://host");
    cmd->add_option("--port", a->port, "Port (default 21)");
    cmd->add_option("--user", a->user, "User name");
    cmd->add_option("--folder", a->folder, "Server folder to collect");
    cmd->add_option("--prefix", a->prefix, "URL that stands for the folder (include http:// and a final /)");
    cmd->add_option("--change-freq", a->changeFreq, "Change frequency of collected items")->transform(ChangeFreqWord());
    cmd->add_option("--max-length", a->maxLength, "Longest URL admitted")
        ->check(CLI::IsMember({"50", "100", "200", "500"}));
    a->pasv.AddTo(cmd, "--pasv,!--no-pasv", "Use passive mode (or not)");
    a->setLastMod.AddTo(cmd, "--set-lastmod,!--no-set-lastmod", "Set Last Modified to the file dates (or to today)");
    a->verify.AddTo(cmd, "--verify,!--no-verify",
                    "Synchronize titles and meta tags with the live web site afterwards (or not)");
    AddRenderOptions(cmd, a->render);
    a->connection.AddTo(cmd);
    cmd->callback([a, result] { *result = RunFtp(*a); });
});

} // namespace
} // namespace varnolt::cli
