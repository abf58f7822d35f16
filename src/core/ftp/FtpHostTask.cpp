/*
 * Wraps one FtpHostSession call as a LongRun. A factory builds the task with its kind and
 * arguments, Start gives the client the run's stop token, and the first Step makes the call, keeps
 * its outcome and reports the run finished.
 */
#include "ftp/FtpHostTask.h"

namespace varnolt {

FtpHostTask::FtpHostTask(Kind kind, FtpClient& ftp, FtpHostSession& session)
    : kind_(kind), ftp_(ftp), session_(session) {}

std::shared_ptr<FtpHostTask> FtpHostTask::TestConnection(FtpClient& ftp, FtpHostSession& session,
                                                         FtpHostFields fields) {
    // The constructor is private, so std::make_shared cannot reach it, and the task is built with
    // new.
    std::shared_ptr<FtpHostTask> task(new FtpHostTask(Kind::TestConnection, ftp, session));
    task->fields_ = std::move(fields);
    return task;
}

std::shared_ptr<FtpHostTask> FtpHostTask::SelectFolder(FtpClient& ftp, FtpHostSession& session, FtpHostFields fields,
                                                       std::string projectFolder) {
    std::shared_ptr<FtpHostTask> task(new FtpHostTask(Kind::SelectFolder, ftp, session));
    task->fields_ = std::move(fields);
    task->projectFolder_ = std::move(projectFolder);
    return task;
}

std::shared_ptr<FtpHostTask> FtpHostTask::Pick(FtpClient& ftp, FtpHostSession& session, int index) {
    std::shared_ptr<FtpHostTask> task(new FtpHostTask(Kind::Pick, ftp, session));
    task->index_ = index;
    return task;
}

std::optional<UserMessage> FtpHostTask::Start() {
    // With the token set, a stop can end a login or listing while the server is slow.
    ftp_.SetStopToken(StopToken());
    return std::nullopt;
}

bool FtpHostTask::Step(const StepBudget&) {
    // Later Step calls only report completion and do not repeat the server operation.
    if (done_) return true;
    switch (kind_) {
    case Kind::TestConnection: outcome_ = session_.TestConnection(fields_); break;
    case Kind::SelectFolder: outcome_ = session_.SelectFolder(fields_, projectFolder_); break;
    case Kind::Pick: outcome_ = session_.Pick(index_); break;
    }
    done_ = true;
    // One unit done and finished lets the driver end the run right after this step.
    ProgressSnapshot snapshot;
    snapshot.done = 1;
    snapshot.finished = true;
    PublishProgress(std::move(snapshot));
    return true;
}

} // namespace varnolt
