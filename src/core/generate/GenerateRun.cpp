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
    if (state_ != State::Idle) return std::nullopt;
    if (TrimSpaces(OutputName()).empty())
        return UserMessage::Error(kInputRequiredTitle.source, kNoOutputNameText.source);
    if (auto refusal = CheckInput()) return refusal;
    try {
        units_ = Prepare();
        RefuseInputsAsOutputs();
    } catch (const TemplateError&) {
        return UserMessage::Error(kInvalidTemplateTitle.source, kInvalidTemplateText.source);
    } catch (const GenerateError& e) {
        return UserMessage::Error(kGenerateErrorTitle.source, kGenerateErrorText.source + std::string(e.what()));
    }
    state_ = State::Running;
    started_ = std::chrono::steady_clock::now();
    Publish();
    return std::nullopt;
}

bool GenerateRun::Step(const StepBudget& budget) {
    if (state_ != State::Running) return true;
    if (StopRequested()) {
        stopped_ = true;
        Finish();
        return true;
    }
    try {
        BudgetMeter meter(budget);
        const bool written = WriteSome(meter);
        done_ += static_cast<std::int64_t>(meter.Used());
        if (written) {
            std::string error;
            if (!outputs_.Commit(&error)) throw GenerateError(error);
            state_ = State::Over;
        }
    } catch (const GenerateError& e) {
        failure_ = UserMessage::Error(kGenerateErrorTitle.source, kGenerateErrorText.source + std::string(e.what()));
        Finish();
        return true;
    }
    Publish();
    return state_ == State::Over;
}

std::string GenerateRun::LeftOutMessage() const {
    std::string text;
    if (leftOut_ > 0) text = LeftOutText(leftOut_);
    if (leftOutLong_ > 0) {
        if (!text.empty()) text += ' ';
        text += "Left out " + FormatCount(leftOutLong_) + (leftOutLong_ == 1 ? " item" : " items") +
                " whose URL is longer than " + FormatCount(static_cast<std::int64_t>(kMaxLocLength)) +
                " characters, the most a sitemap's <loc> may hold.";
    }
    return text;
}

void GenerateRun::RefuseInputsAsOutputs() const {
    if (inputs_.empty()) return;
    for (const std::string& output : PlannedPaths()) {
        for (const std::string& input : inputs_) {
            if (NamesSameFile(output, input))
                throw GenerateError("\"" + output + "\" is a file this sitemap is made from (\"" + input +
                                    "\"); choose another output file name.");
        }
    }
}

void GenerateRun::Finish() {
    outputs_.Discard();
    files_ = GeneratedFiles();
    state_ = State::Over;
    Publish();
}

void GenerateRun::Publish() {
    ProgressSnapshot p;
    p.done = done_;
    p.queued = std::max<std::int64_t>(0, units_ - done_);
    p.finished = state_ == State::Over;
    p.elapsedSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    p.progress = p.finished ? "Sitemap generation complete." : "Generating Sitemap...";
    p.collected = "Items Written: " + FormatCount(done_);
    p.remaining = "Items Remaining: " + FormatCount(p.queued);
    PublishProgress(std::move(p));
}

GeneratedFiles RunToEnd(GenerateRun& run) {
    if (auto refusal = run.Start()) {
        if (refusal->title == kInvalidTemplateTitle.source) throw TemplateError(refusal->text);
        throw GenerateError(refusal->text);
    }
    while (!run.Step(StepBudget{})) {}
    if (run.Failure()) throw GenerateError(run.Failure()->text);
    return run.Files();
}

} // namespace varnolt
