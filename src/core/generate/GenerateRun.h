#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "generate/GeneratedFiles.h"
#include "project/AtomicFile.h"
#include "run/LongRun.h"

namespace varnolt {

class BudgetMeter;

// Writing one sitemap (the XML files, the text file or the HTML pages) as a
// long run. Start() checks the input and plans the output; every Step()
// writes items into temporary files beside their targets; the last step
// puts the whole set into place at once. A failure or a stop removes the
// temporary files, so the previous sitemap stays exactly as it was; nothing
// of a new one is ever left half written.
//
// Items whose URL is empty or not http(s) are left out (LeftOut() counts
// them).
class GenerateRun : public LongRun {
public:
    std::optional<UserMessage> Start() final;
    bool Step(const StepBudget& budget) final;

    // The written files, once the run has ended well.
    const GeneratedFiles& Files() const { return files_; }
    // Why the run ended without writing ("There was an error generating your
    // Sitemap: ..." under "Sitemap Generation Error!").
    const std::optional<UserMessage>& Failure() const { return failure_; }
    // The run was stopped before the files were put into place.
    bool Stopped() const { return stopped_; }
    // Items left out for their URL (complete once the run is over): not an
    // http(s) address, or too long for an XML sitemap's <loc>.
    std::int64_t LeftOut() const { return leftOut_; }
    std::int64_t LeftOutLong() const { return leftOutLong_; }
    // The sentences that tell what was left out; none when nothing was.
    std::vector<UserText> LeftOutTexts() const;
    // The same in English, one line.
    std::string LeftOutMessage() const;

    // A file the run reads or belongs to and must never replace (the project
    // file, the template): Start() refuses, before anything is written, an
    // output path that names one of them. Empty paths are passed over.
    void ProtectInput(std::string path) {
        if (!path.empty()) inputs_.push_back(std::move(path));
    }

protected:
    // The output path the window's name box holds.
    virtual const std::string& OutputName() const = 0;
    // Checks other input before anything is done (a message to refuse with).
    virtual std::optional<UserMessage> CheckInput() const { return std::nullopt; }
    // Reads and plans; throws TemplateError or GenerateError. Returns the
    // number of units the steps will do. leftOut_ holds the number of
    // left-out items once the run is over.
    virtual std::int64_t Prepare() = 0;
    // Writes until the meter is spent; true when every file is complete.
    // Throws GenerateError.
    virtual bool WriteSome(BudgetMeter& meter) = 0;
    // Every path the run will write, known once Prepare() is done.
    virtual std::vector<std::string> PlannedPaths() const = 0;

    AtomicFileSet outputs_;
    GeneratedFiles files_;
    std::int64_t leftOut_ = 0;
    std::int64_t leftOutLong_ = 0;

private:
    void Finish();
    void Publish();
    void RefuseInputsAsOutputs() const;

    std::vector<std::string> inputs_;
    enum class State { Idle, Running, Over } state_ = State::Idle;
    std::optional<UserMessage> failure_;
    bool stopped_ = false;
    std::int64_t units_ = 0;
    std::int64_t done_ = 0;
    std::chrono::steady_clock::time_point started_{};
};

// Runs a generator to its end in one go (for callers without a window):
// the written files, or TemplateError / GenerateError with the reason.
GeneratedFiles RunToEnd(GenerateRun& run);

} // namespace varnolt
