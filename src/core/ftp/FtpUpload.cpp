/*
 * Uploads a list of files to one FTP folder as a long run. The constructor keeps the non-blank
 * pieces of a "?"-separated list. Start() logs in and changes folder once, then each Step() stores
 * files in list order until its budget is spent. Finish() records the outcome and marks the run
 * over, after which Step() does nothing. Publish() turns the counters into a progress snapshot
 * after each change, and login errors, store errors and stop requests all end the run through
 * Finish().
 */
#include "ftp/FtpUpload.h"

#include "text/TextUtil.h"

namespace varnolt {

// A trailing "?" yields an empty last piece: "a?b?" gives "a", "b" and "", and an empty list gives
// a single empty piece.
std::vector<std::string> SplitUploadList(std::string_view uploadFiles) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (true) {
        auto q = uploadFiles.find('?', from);
        // With no "?" left the rest of the text is taken, so every pass adds a piece before the
        // loop can break.
        out.emplace_back(uploadFiles.substr(from, q == std::string_view::npos ? std::string_view::npos : q - from));
        if (q == std::string_view::npos) break;
        from = q + 1;
    }
    return out;
}

FtpUpload::FtpUpload(FtpClient& ftp, FtpAccount account, std::string folder, std::string_view uploadFiles)
    : ftp_(ftp), account_(std::move(account)), folder_(std::move(folder)) {
    // Only pieces that are not blank after trimming reach files_, so next_ and the queued count
    // never include blank entries.
    for (std::string& piece : SplitUploadList(uploadFiles))
        if (!TrimSpaces(piece).empty()) files_.push_back(std::move(piece));
}

UserMessage FtpUpload::Failure(const UserText& what) const {
    // The client's error text is passed through ScrubSecret with the account password before it
    // goes into the message.
    return UserMessage::Error(kUploadErrorTitle, Words(kUploadErrorText, ScrubSecret(what, account_.password)));
}

UserMessage FtpUpload::Stopped() { return UserMessage::Warning(kUploadStoppedTitle, kUploadStoppedText); }

std::optional<UserMessage> FtpUpload::Start() {
    // A second Start() does nothing and returns no message.
    if (started_) return std::nullopt;
    started_ = true;
    startTime_ = std::chrono::steady_clock::now();
    // The client gets the run's stop token before logging in; errors it reports as stopped() end
    // the run as stopped, not failed.
    ftp_.SetStopToken(StopToken());
    try {
        ftp_.LogIn(account_.server, account_.user, account_.password, "", ParseFtpPort(account_.port));
        ftp_.SetCurrentFolder(folder_);
    } catch (const FtpError& e) {
        Finish(e.stopped() ? Stopped() : Failure(e.Text()), false);
        // A failed login ends the run at once and returns the outcome to show; later Step() calls
        // return true straight away because over_ is set.
        return outcome_;
    }
    Publish();
    return std::nullopt;
}

bool FtpUpload::Step(const StepBudget& budget) {
    if (!started_ || over_) return true;
    BudgetMeter meter(budget);
    while (next_ < files_.size()) {
        // The stop check comes before each file, so a stop takes effect between transfers and
        // files already stored stay on the server.
        if (StopRequested()) {
            Finish(Stopped(), false);
            return true;
        }
        // next_ advances before the transfer, so a failing file is not retried and no longer
        // counts as queued.
        current_ = files_[next_++];
        Publish();
        try {
            ftp_.StoreFile(GetFileName(current_), current_);
        } catch (const FtpError& e) {
            Finish(e.stopped() ? Stopped() : Failure(e.Text()), false);
            return true;
        }
        ++stored_;
        // Each stored file is charged to the meter; once it reports the budget spent, the rest
        // waits for the next Step().
        if (meter.Count()) break;
    }
    // Reaching the end of the list finishes with success, and so does an empty list on the first
    // step.
    if (next_ >= files_.size()) {
        // The done message has warning severity, which keeps snapshot.failed at 0 in Publish().
        Finish(UserMessage::Warning(kUploadDoneTitle, kUploadDoneText), true);
        return true;
    }
    Publish();
    return false;
}

void FtpUpload::Finish(UserMessage outcome, bool succeeded) {
    over_ = true;
    succeeded_ = succeeded;
    outcome_ = std::move(outcome);
    Publish();
}

void FtpUpload::Publish() {
    ProgressSnapshot snapshot;
    snapshot.done = static_cast<std::int64_t>(stored_);
    snapshot.queued = static_cast<std::int64_t>(files_.size() - next_);
    // failed is 1 only for an unsuccessful end with an error message; a user stop is a warning and
    // gives 0.
    snapshot.failed = over_ && !succeeded_ && outcome_.severity == MessageSeverity::Error ? 1 : 0;
    snapshot.elapsedSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - startTime_).count();
    snapshot.finished = over_;
    // While running, the progress line names the current file; once over it shows the outcome
    // text.
    snapshot.progress = over_ ? outcome_.text : Words(VARNOLT_TR("Progress", "Uploading %1"), current_);
    PublishProgress(std::move(snapshot));
}

} // namespace varnolt
