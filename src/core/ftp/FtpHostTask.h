#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ftp/FtpHostSession.h"
#include "run/LongRun.h"

namespace varnolt {

// One server operation of the FTP host and folder windows (the connection
// test, Select Folder, picking a folder entry) as a LongRun, so that a
// window can run it off its own thread and a stop ends it while the server
// is slow or silent. Start() hands the run's stop token to the client; the
// one Step() does the operation. The session's label and entries belong to
// the driving thread until the run is over.
class FtpHostTask final : public LongRun {
public:
    enum class Kind { TestConnection, SelectFolder, Pick };

    static std::shared_ptr<FtpHostTask> TestConnection(FtpClient& ftp, FtpHostSession& session, FtpHostFields fields);
    static std::shared_ptr<FtpHostTask> SelectFolder(FtpClient& ftp, FtpHostSession& session, FtpHostFields fields,
                                                     std::string projectFolder);
    static std::shared_ptr<FtpHostTask> Pick(FtpClient& ftp, FtpHostSession& session, int index);

    std::optional<UserMessage> Start() override;
    bool Step(const StepBudget& budget) override;

    Kind kind() const { return kind_; }
    // The operation's outcome once the run is over.
    const FtpOutcome& Outcome() const { return outcome_; }

private:
    FtpHostTask(Kind kind, FtpClient& ftp, FtpHostSession& session);

    Kind kind_;
    FtpClient& ftp_;
    FtpHostSession& session_;
    FtpHostFields fields_;
    std::string projectFolder_;
    int index_ = -1;
    bool done_ = false;
    FtpOutcome outcome_;
};

} // namespace varnolt
