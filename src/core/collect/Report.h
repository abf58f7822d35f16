#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/UserText.h"

namespace varnolt {

// Report colours: 24-bit values with red in the low byte.
inline constexpr std::uint32_t kReportBlack = 0x000000;
inline constexpr std::uint32_t kReportRed = 0x0000FF;

// The collection report: runs of text, each with a colour and a bold flag.
//
// A report keeps its lines as they were written: marked texts with their
// values, worded when the report is read, and text taken as it is (URLs,
// lists, a report read back from RTF). Runs(), PlainText() and ToRtf() give
// the program's own English wording, which the project stores and the
// command line prints; a window words the same report in the user's
// language (Worded).
class Report {
public:
    struct Run {
        std::string text;
        std::uint32_t colour = 0;
        bool bold = false;
    };

    // Appends `text` as it is (exactly "-" becomes 150 dashes; CR LF added
    // when newline). Runs merge with the last one when colour and bold are
    // equal.
    void AddReportLine(std::string_view text, std::uint32_t colour, bool newline, bool bold);
    // Appends a marked text, worded when the report is read.
    void AddReportLine(UserText text, std::uint32_t colour, bool newline, bool bold);
    // Appends the lines of `other` (a section's list written apart).
    void Append(const Report& other) { lines_.insert(lines_.end(), other.lines_.begin(), other.lines_.end()); }

    // The runs in English, and in `wording`'s language.
    std::vector<Run> Runs() const;
    std::vector<Run> Runs(const Wording& wording) const;
    std::string PlainText() const;
    void Clear() { lines_.clear(); }
    bool Empty() const { return lines_.empty(); }

    // The report with every line worded in `wording`'s language, as text.
    Report Worded(const Wording& wording) const;

    // RTF document keeping colours and bold; UTF-8 text written with \uN.
    // The English wording.
    std::string ToRtf() const;
    // Reads RTF as ToRtf writes it; foreign RTF degrades to plain text, and
    // text that is not RTF at all comes back as one black run.
    static Report FromRtf(std::string_view rtf);

private:
    struct Line {
        UserText marked; // empty: `text` is the line
        std::string text;
        std::uint32_t colour = 0;
        bool bold = false;
        bool newline = false;
    };

    std::vector<Line> lines_;
};

// One entry of a section's list: the URL, a line about it, an empty line.
void AddListEntry(Report& list, std::string_view url, UserText below);

// "1 Hours, 0 Minutes, 0 Seconds\r\n" and the shorter forms.
std::string TimeRemainingText(std::int32_t seconds);

} // namespace varnolt
