/*
 * Drives any sitemap generator through the long-run steps. Start() refuses missing input, lets the
 * subclass Prepare() its plan and checks that no planned output names a protected input; only then
 * does the state become Running. Each Step() calls WriteSome() within the budget and, once
 * everything is written, commits the temporary output set at once. A stop or any GenerateError
 * discards that set through Finish(). RunToEnd() turns the same flow into exceptions for callers
 * without a window.
 */
#include "generate/GenerateRun.h"

#include <algorithm>
#include <chrono>

#include "generate/GenerateError.h"
#include "generate/GenerateTexts.h"
#include "generate/SitemapUrl.h"
#include "text/Format.h"
#include "text/TextUtil.h"

namespace varnolt {

std::optional<UserMessage> GenerateRun::Start() {
    // Start() acts only once; a run that is running or over gets no message.
    if (state_ != State::Idle) return std::nullopt;
    // Refusals leave the state Idle, so Start() can be called again after the input is corrected.
    if (TrimSpaces(OutputName()).empty()) return UserMessage::Error(kInputRequiredTitle, kNoOutputNameText);
    if (auto refusal = CheckInput()) return refusal;
    try {
        units_ = Prepare();
        // The overlap check needs PlannedPaths(), known only after Prepare(), and runs before any
        // file is written.
        RefuseInputsAsOutputs();
    } catch (const TemplateError&) {
        return UserMessage::Error(kInvalidTemplateTitle, kInvalidTemplateText);
    } catch (const GenerateError& e) {
        return UserMessage::Error(kGenerateErrorTitle, Words(kGenerateErrorText, e.Text()));
    }
    state_ = State::Running;
    started_ = std::chrono::steady_clock::now();
    Publish();
    return std::nullopt;
}

bool GenerateRun::Step(const StepBudget& budget) {
    if (state_ != State::Running) return true;
    // A stop is checked once per step, before writing; Finish() discards everything written so
    // far.
    if (StopRequested()) {
        stopped_ = true;
        Finish();
        return true;
    }
    try {
        BudgetMeter meter(budget);
        const bool written = WriteSome(meter);
        // done_ grows by the units the meter recorded this step; Publish() subtracts it from
        // units_ for the queued count.
        done_ += static_cast<std::int64_t>(meter.Used());
        if (written) {
            std::string error;
            // A failed commit becomes a GenerateError, so it ends like any write error, through
            // Finish() and Discard().
            if (!outputs_.Commit(&error)) throw GenerateError(error);
            // Success sets Over directly rather than through Finish(), so the files_ built while
            // writing is kept.
            state_ = State::Over;
        }
    } catch (const GenerateError& e) {
        failure_ = UserMessage::Error(kGenerateErrorTitle, Words(kGenerateErrorText, e.Text()));
        Finish();
        return true;
    }
    Publish();
    return state_ == State::Over;
}

std::vector<UserText> GenerateRun::LeftOutTexts() const {
    std::vector<UserText> texts;
    // Unusable URLs get one sentence from LeftOutText; over-long URLs get their own, singular or
    // plural by count.
    if (leftOut_ > 0) texts.push_back(LeftOutText(leftOut_));
    const std::int64_t longest = static_cast<std::int64_t>(kMaxLocLength);
    if (leftOutLong_ == 1)
        texts.push_back(Words(VARNOLT_TR("Generate", "Left out 1 item whose URL is longer than %L1 characters, the "
                                                     "most a sitemap's <loc> may hold."),
                              longest));
    else if (leftOutLong_ > 1)
        texts.push_back(Counted(VARNOLT_TR_N("Generate", "Left out %Ln items whose URL is longer than %L1 characters, "
                                                         "the most a sitemap's <loc> may hold."),
                                leftOutLong_, longest));
    return texts;
}

std::string GenerateRun::LeftOutMessage() const {
    std::string text;
    for (const UserText& sentence : LeftOutTexts()) {
        // Sentences are joined by single spaces, in English whatever the user's language.
        if (!text.empty()) text += ' ';
        text += sentence.English();
    }
    return text;
}

void GenerateRun::RefuseInputsAsOutputs() const {
    if (inputs_.empty()) return;
    for (const std::string& output : PlannedPaths()) {
        for (const std::string& input : inputs_) {
            // Each planned output is checked against each protected input; NamesSameFile decides
            // what counts as the same file.
            if (NamesSameFile(output, input))
                throw GenerateError(Words(VARNOLT_TR("Generate", "\"%1\" is a file this sitemap is made from "
                                                                 "(\"%2\"); choose another output file name."),
                                          output, input));
        }
    }
}

void GenerateRun::Finish() {
    outputs_.Discard();
    // files_ is emptied on a stop or failure, so Files() lists paths only after a committed run.
    files_ = GeneratedFiles();
    state_ = State::Over;
    Publish();
}

void GenerateRun::Publish() {
    ProgressSnapshot p;
    p.done = done_;
    // Clamped at zero so that more units done than planned never shows a negative remaining count.
    p.queued = std::max<std::int64_t>(0, units_ - done_);
    p.finished = state_ == State::Over;
    p.elapsedSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    p.progress = p.finished ? VARNOLT_TR("Progress", "Sitemap generation complete.")
                            : VARNOLT_TR("Progress", "Generating Sitemap...");
    p.collected = Words(VARNOLT_TR("Progress", "Items Written: %L1"), done_);
    p.remaining = Words(VARNOLT_TR("Progress", "Items Remaining: %L1"), p.queued);
    PublishProgress(std::move(p));
}

GeneratedFiles RunToEnd(GenerateRun& run) {
    if (auto refusal = run.Start()) {
        // The refusal title singles out the template case, rethrown as TemplateError; every other
        // refusal becomes a GenerateError with the message text.
        if (refusal->title.id == kInvalidTemplateTitle) throw TemplateError(refusal->text);
        throw GenerateError(refusal->text);
    }
    // The loop ends when Step() reports the run over, whether done, stopped or failed.
    while (!run.Step(StepBudget{})) {}
    // A stopped run without a failure returns the emptied files rather than throwing.
    if (run.Failure()) throw GenerateError(run.Failure()->text);
    return run.Files();
}

} // namespace varnolt
