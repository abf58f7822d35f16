#include "generate/GenerateRun.h"

#include <algorithm>
#include <chrono>

#include "generate/GenerateError.h"
#include "generate/GenerateTexts.h"
#include "text/Format.h"
#include "text/TextUtil.h"

namespace varnolt {

std::optional<UserMessage> GenerateRun::Start() {
    if (state_ != State::Idle) return std::nullopt;
    if (TrimSpaces(OutputName()).empty()) return UserMessage::Error(kInputRequiredTitle, kNoOutputNameText);
    if (auto refusal = CheckInput()) return refusal;
    try {
        units_ = Prepare();
    } catch (const TemplateError&) {
        return UserMessage::Error(kInvalidTemplateTitle, kInvalidTemplateText);
    } catch (const GenerateError& e) {
        return UserMessage::Error(kGenerateErrorTitle, kGenerateErrorText + std::string(e.what()));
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
        failure_ = UserMessage::Error(kGenerateErrorTitle, kGenerateErrorText + std::string(e.what()));
        Finish();
        return true;
    }
    Publish();
    return state_ == State::Over;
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
        if (refusal->title == kInvalidTemplateTitle) throw TemplateError(refusal->text);
        throw GenerateError(refusal->text);
    }
    while (!run.Step(StepBudget{})) {}
    if (run.Failure()) throw GenerateError(run.Failure()->text);
    return run.Files();
}

} // namespace varnolt
