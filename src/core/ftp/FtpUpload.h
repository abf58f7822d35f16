#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/FtpClient.h"
#include "run/LongRun.h"

namespace varnolt {

inline constexpr TextId kUploadDoneText = VARNOLT_TR("Upload", "Upload Completed Successfully!");
inline constexpr TextId kUploadDoneTitle = VARNOLT_TR("Upload", "Upload Complete!");
inline constexpr TextId kUploadErrorTitle = VARNOLT_TR("Upload", "FTP Error!");
// %1: why the transfer failed.
inline constexpr TextId kUploadErrorText = VARNOLT_TR("Upload", "FTP Upload Error - %1!");
inline constexpr TextId kUploadStoppedTitle = VARNOLT_TR("Upload", "Upload Stopped!");
inline constexpr TextId kUploadStoppedText = VARNOLT_TR("Upload", "Upload Stopped by User!");

// The pieces of an upload list ("path?path?"), split at every "?"; blank
// pieces are kept (the upload passes over them).
std::vector<std::string> SplitUploadList(std::string_view uploadFiles);

// The account the upload logs in with; the port is the port text.
struct FtpAccount {
    std::string server;
    std::string port;
    std::string user;
    std::string password;
};

// Stores each non-blank piece of an upload list in one server folder under
// its file name, in list order. Start() logs in (no Close and no
// passive-mode change before: the client's mode stays) and changes to the
// folder; each Step() stores files, one unit each. Files stored before an
// error or a stop stay on the server. Outcome() is the message to show once
// the run is over: done, stopped, or the error.
class FtpUpload final : public LongRun {
public:
    FtpUpload(FtpClient& ftp, FtpAccount account, std::string folder, std::string_view uploadFiles);

    std::optional<UserMessage> Start() override;
    bool Step(const StepBudget& budget) override;

    bool Succeeded() const { return succeeded_; }
    const UserMessage& Outcome() const { return outcome_; }
    std::size_t Stored() const { return stored_; }
    // The file being or last stored.
    const std::string& CurrentFile() const { return current_; }

private:
    UserMessage Failure(const UserText& what) const;
    static UserMessage Stopped();
    void Finish(UserMessage outcome, bool succeeded);
    void Publish();

    FtpClient& ftp_;
    FtpAccount account_;
    std::string folder_;
    std::vector<std::string> files_; // the non-blank pieces
    std::size_t next_ = 0;
    std::size_t stored_ = 0;
    std::string current_;
    bool started_ = false;
    bool over_ = false;
    bool succeeded_ = false;
    UserMessage outcome_;
    std::chrono::steady_clock::time_point startTime_{};
};

} // namespace varnolt
