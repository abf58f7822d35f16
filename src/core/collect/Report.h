#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnolt {

// Report colours: 24-bit values with red in the low byte.
inline constexpr std::uint32_t kReportBlack = 0x000000;
inline constexpr std::uint32_t kReportRed = 0x0000FF;

// The collection report: runs of text, each with a colour and a bold flag.
class Report {
public:
    struct Run {
        std::string text;
        std::uint32_t colour = 0;
        bool bold = false;
    };

    // Appends `text` (exactly "-" becomes 150 dashes; CR LF added when
    // newline), merging with the last run when colour and bold are equal.
    void AddReportLine(std::string_view text, std::uint32_t colour, bool newline, bool bold);

    const std::vector<Run>& Runs() const { return runs_; }
    std::string PlainText() const;
    void Clear() { runs_.clear(); }
    bool Empty() const { return runs_.empty(); }

    // RTF document keeping colours and bold; UTF-8 text written with \uN.
    std::string ToRtf() const;
    // Reads RTF as ToRtf writes it; foreign RTF degrades to plain text, and
    // text that is not RTF at all comes back as one black run.
    static Report FromRtf(std::string_view rtf);

private:
    std::vector<Run> runs_;
};

// "1 Hours, 0 Minutes, 0 Seconds\r\n" and the shorter forms.
std::string TimeRemainingText(std::int32_t seconds);

} // namespace varnolt
