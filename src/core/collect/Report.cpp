/*
 * Keeps a coloured report as a list of lines, each either plain text or a UserText worded only
 * when read. Runs merges the lines into runs that share one colour and boldness. These runs feed
 * the plain-text view, the worded copy and the RTF writer, which emits a colour table and escaped
 * text. FromRtf goes the other way, parsing RTF with a group-stack reader back into runs, so a
 * report written by ToRtf reads back with the same colours and bold. Colours are 24-bit values
 * with red in the low byte.
 */
#include "collect/Report.h"

#include <algorithm>
#include <cstdio>

#include "text/UserText.h"
#include "text/Utf8.h"

namespace varnolt {

namespace {
// A line whose text is exactly "-" becomes a rule of this many dashes.
constexpr std::size_t kDashLineLength = 150;
} // namespace

namespace {

// Adjacent pieces with the same colour and boldness merge into one run, so neighbouring runs
// always differ in style. A piece still empty after its line break is added is dropped.
void AppendRun(std::vector<Report::Run>& runs, std::string_view text, std::uint32_t colour, bool newline, bool bold) {
    std::string piece = text == "-" ? std::string(kDashLineLength, '-') : std::string(text);
    if (newline) piece += "\r\n";
    if (piece.empty()) return;
    if (!runs.empty() && runs.back().colour == colour && runs.back().bold == bold) {
        runs.back().text += piece;
    } else {
        runs.push_back(Report::Run{std::move(piece), colour, bold});
    }
}

} // namespace

void Report::AddReportLine(std::string_view text, std::uint32_t colour, bool newline, bool bold) {
    // An empty text without a line break adds nothing; with a line break it records a blank line.
    // The colour is masked to its low 24 bits.
    if (text.empty() && !newline) return;
    lines_.push_back(Line{UserText(), std::string(text), colour & 0xFFFFFFu, bold, newline});
}

void Report::AddReportLine(UserText text, std::uint32_t colour, bool newline, bool bold) {
    if (text.Empty() && !newline) return;
    lines_.push_back(Line{std::move(text), std::string(), colour & 0xFFFFFFu, bold, newline});
}

// Without a wording, marked texts are worded in English.
std::vector<Report::Run> Report::Runs() const { return Runs(EnglishWording()); }

std::vector<Report::Run> Report::Runs(const Wording& wording) const {
    std::vector<Run> runs;
    for (const Line& line : lines_) {
        // Marked lines are worded here, with the wording passed in, not when they were added.
        if (line.marked.Empty())
            AppendRun(runs, line.text, line.colour, line.newline, line.bold);
        else
            AppendRun(runs, Word(line.marked, wording), line.colour, line.newline, line.bold);
    }
    return runs;
}

Report Report::Worded(const Wording& wording) const {
    Report worded;
    for (Run& run : Runs(wording))
        worded.lines_.push_back(Line{UserText(), std::move(run.text), run.colour, run.bold, false});
    return worded;
}

// An entry is three black, non-bold lines: the URL, the text below it, then a blank line.
void AddListEntry(Report& list, std::string_view url, UserText below) {
    list.AddReportLine(url, kReportBlack, true, false);
    list.AddReportLine(std::move(below), kReportBlack, true, false);
    list.AddReportLine("", kReportBlack, true, false);
}

std::string Report::PlainText() const {
    std::string out;
    // Uses the English wording and drops colour and bold.
    for (const Run& run : Runs()) out += run.text;
    return out;
}

// ---------------------------------------------------------------------------
// Writing

namespace {

void AppendEscapedText(std::string& out, std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\r') {
            // Only a CR followed by LF is a paragraph mark. A lone CR is kept as \'0d, and a lone
            // LF falls to the control-byte case as \'0a.
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                out += "\\par\r\n";
                i += 2;
            } else {
                out += "\\'0d";
                ++i;
            }
            continue;
        }
        if (c == '\\' || c == '{' || c == '}') {
            out.push_back('\\');
            out.push_back(static_cast<char>(c));
        } else if (c == '\t') {
            out += "\\tab ";
        } else if (c < 0x20 || c == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\'%02x", c);
            out += hex;
        } else if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else {
            std::size_t length = 1;
            char32_t cp = DecodeUtf8At(text, i, &length);
            auto writeUnit = [&out](unsigned unit) {
                // \uN takes a signed 16-bit number; "?" is the fallback for
                // readers without Unicode support.
                const int value = unit > 0x7FFF ? static_cast<int>(unit) - 0x10000 : static_cast<int>(unit);
                out += "\\u" + std::to_string(value) + "?";
            };
            if (cp >= 0x10000) {
                cp -= 0x10000;
                writeUnit(0xD800 + static_cast<unsigned>(cp >> 10));
                writeUnit(0xDC00 + static_cast<unsigned>(cp & 0x3FF));
            } else {
                writeUnit(static_cast<unsigned>(cp));
            }
            i += length;
            continue;
        }
        ++i;
    }
}

} // namespace

std::string Report::ToRtf() const {
    const std::vector<Run> runs = Runs();
    // Colour table: entry 0 is the automatic colour; the report's own
    // colours follow in first-use order, black always being entry 1.
    std::vector<std::uint32_t> colours{kReportBlack};
    for (const Run& run : runs) {
        if (std::find(colours.begin(), colours.end(), run.colour) == colours.end()) {
            colours.push_back(run.colour);
        }
    }
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1"
                      "{\\fonttbl{\\f0\\fmodern\\fcharset0 Courier New;}}\r\n{\\colortbl ;";
    for (const std::uint32_t c : colours) {
        // Red comes from the low byte, green from the next and blue from the third, so 0x0000FF is
        // written as \red255\green0\blue0.
        out += "\\red" + std::to_string(c & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) + "\\blue" +
               std::to_string((c >> 16) & 0xFF) + ";";
    }
    out += "}\r\n\\viewkind4\\pard\\f0\\fs18 ";
    for (const Run& run : runs) {
        // The index is offset by one for the empty automatic entry before the first ";", so black
        // is always \cf1. The reader sees the same offset, since its table starts with that
        // automatic entry.
        const std::size_t index =
            static_cast<std::size_t>(std::find(colours.begin(), colours.end(), run.colour) - colours.begin()) + 1;
        // Colour and bold are set again for every run, so no run depends on the state left by the
        // previous one.
        out += "\\cf" + std::to_string(index) + (run.bold ? "\\b " : "\\b0 ");
        AppendEscapedText(out, run.text);
    }
    out += "}\r\n";
    return out;
}

// ---------------------------------------------------------------------------
// Reading

namespace {

// Groups deeper than this are still matched brace for brace, but share the
// state of the deepest kept group, so the state stack stays small.
constexpr std::size_t kMaxKeptDepth = 256;
constexpr std::size_t kMaxControlWordLength = 32;

// The formatting state of one RTF group. A "{" copies the parent's state and "}" brings the
// parent's back, so changes made inside a group end with it.
struct GroupState {
    std::size_t colourIndex = 0;
    bool bold = false;
    bool skip = false; // an ignored destination (font table, pictures...)
    bool colourTable = false;
    int unicodeSkip = 1; // characters after \uN that stand in for it
};

// Destinations whose text is not part of the document.
bool IsSkippedDestination(std::string_view word) {
    static constexpr std::string_view kSkipped[] = {"fonttbl",
                                                    "stylesheet",
                                                    "info",
                                                    "pict",
                                                    "object",
                                                    "header",
                                                    "footer",
                                                    "headerl",
                                                    "headerr",
                                                    "headerf",
                                                    "footerl",
                                                    "footerr",
                                                    "footerf",
                                                    "footnote",
                                                    "fldinst",
                                                    "listtable",
                                                    "listoverridetable",
                                                    "rsidtbl",
                                                    "generator",
                                                    "themedata",
                                                    "colorschememapping",
                                                    "datastore",
                                                    "latentstyles",
                                                    "xmlnstbl",
                                                    "pgdsctbl",
                                                    "filetbl",
                                                    "revtbl",
                                                    "annotation",
                                                    "atnid",
                                                    "atnauthor",
                                                    "bkmkstart",
                                                    "bkmkend",
                                                    "shppict",
                                                    "nonshppict",
                                                    "mmathPr",
                                                    "author",
                                                    "operator",
                                                    "title",
                                                    "subject",
                                                    "keywords",
                                                    "comment",
                                                    "doccomm",
                                                    "company",
                                                    "creatim",
                                                    "revtim",
                                                    "printim",
                                                    "buptim",
                                                    "template",
                                                    "userprops",
                                                    "xe",
                                                    "tc",
                                                    "txe",
                                                    "objdata",
                                                    "result"};
    // Matching is exact and case-sensitive.
    return std::find(std::begin(kSkipped), std::end(kSkipped), word) != std::end(kSkipped);
}

// Single-pass RTF parser. Read walks the text once, ReadControl and ApplyControlWord update the
// current group's state, and EmitCodePoint and AppendText turn visible characters into runs. Only
// the first colour table is read and \cfN is looked up in it; bold is the only other formatting
// kept.
class RtfReader {
public:
    explicit RtfReader(std::string_view rtf) : rtf_(rtf) {}

    std::vector<Report::Run> Read() {
        // The base state stands for text outside any group. It is never popped, because pops
        // happen only for groups that pushed their own state.
        states_.push_back(GroupState{});
        std::size_t depth = 0; // braces open, kept or not
        while (pos_ < rtf_.size()) {
            const char c = rtf_[pos_];
            if (c == '{') {
                ++pos_;
                ++depth;
                // Past kMaxKeptDepth no state is pushed, so changes made in deeper groups land on
                // the deepest kept group's state.
                if (states_.size() < kMaxKeptDepth) states_.push_back(states_.back());
                continue;
            }
            if (c == '}') {
                ++pos_;
                if (depth == 0) continue; // stray closing brace
                // A state is popped only if this group pushed it; while every group is kept,
                // states_ holds depth + 1 entries. Example: at depth 300 the stack holds 256
                // entries. Closings at depths 300 down to 256 pop nothing, and the closing at
                // depth 255 pops again.
                if (states_.size() - 1 == depth) {
                    // A colour table whose last entry lacks its ";" is finished when its group
                    // closes. The parent check limits this to the group that opened the table.
                    const bool closesTable = State().colourTable && !states_[states_.size() - 2].colourTable;
                    if (closesTable && entryHasValue_) FinishColourEntry();
                    states_.pop_back();
                }
                --depth;
                // Closing the outermost group ends reading; any text after it is ignored.
                if (depth == 0) break; // end of the document
                continue;
            }
            if (c == '\\') {
                ReadControl();
                continue;
            }
            ++pos_;
            if (c == '\r' || c == '\n') continue; // line breaks of the file itself
            if (State().colourTable) {
                if (c == ';') FinishColourEntry();
                continue;
            }
            if (State().skip) continue;
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x80) {
                EmitCodePoint(byte);
            } else {
                // Bytes above 0x7F go through Cp1252ToCodePoint, matching the \ansicpg1252 the
                // writer declares.
                EmitCodePoint(Cp1252ToCodePoint(byte));
            }
        }
        return std::move(runs_);
    }

private:
    GroupState& State() { return states_.back(); }

    // Text counts only outside ignored destinations and the colour table; control symbols check
    // this before they emit anything.
    bool InText() const { return !states_.back().skip && !states_.back().colourTable; }

    // One character of document text (fallback characters of the last \uN
    // are dropped here).
    void EmitCodePoint(char32_t cp) {
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        std::string utf8;
        // A high surrogate with no low half after it is written as kReplacementChar before the
        // next character.
        if (highSurrogate_ != 0) {
            highSurrogate_ = 0;
            AppendUtf8(utf8, kReplacementChar);
        }
        AppendUtf8(utf8, cp);
        AppendText(utf8);
    }

    void AppendText(std::string_view text) {
        const GroupState& s = states_.back();
        std::uint32_t colour = kReportBlack;
        // A \cf index beyond the table read, or any index when no table was read, falls back to
        // black.
        if (s.colourIndex < colourTable_.size()) colour = colourTable_[s.colourIndex];
        if (!runs_.empty() && runs_.back().colour == colour && runs_.back().bold == s.bold) {
            runs_.back().text += text;
        } else {
            runs_.push_back(Report::Run{std::string(text), colour, s.bold});
        }
    }

    void FinishColourEntry() {
        // An entry without values (usually the first) is the automatic
        // colour, shown black.
        if (colourTable_.size() < 4096) {
            // Channels pack red into the low byte, as ToRtf expects: red 255, green 128, blue 0
            // gives 0x0080FF.
            colourTable_.push_back(entryHasValue_ ? (red_ | (green_ << 8) | (blue_ << 16)) : kReportBlack);
        }
        red_ = green_ = blue_ = 0;
        entryHasValue_ = false;
    }

    // Negative or over-255 channel values are clamped into 0 to 255.
    static std::uint32_t Channel(long value) { return static_cast<std::uint32_t>(std::clamp(value, 0L, 255L)); }

    void ReadControl() {
        ++pos_; // the backslash
        // A backslash at the very end of the text is dropped.
        if (pos_ >= rtf_.size()) return;
        const char c = rtf_[pos_];
        if (!IsAsciiLetter(c)) {
            ++pos_;
            ReadControlSymbol(c);
            return;
        }
        const std::size_t start = pos_;
        while (pos_ < rtf_.size() && IsAsciiLetter(rtf_[pos_])) ++pos_;
        // Over-long words are read whole but never match a known word.
        const std::string_view word = rtf_.substr(start, std::min(pos_ - start, kMaxControlWordLength + 1));
        bool hasParam = false;
        long param = 0;
        bool negative = false;
        // A minus counts as a sign only when a digit follows it; otherwise it stays in place and
        // is read next as text.
        if (pos_ + 1 < rtf_.size() && rtf_[pos_] == '-' && IsDigit(rtf_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        while (pos_ < rtf_.size() && IsDigit(rtf_[pos_])) {
            hasParam = true;
            if (param < 100000000L) param = param * 10 + (rtf_[pos_] - '0'); // saturates
            ++pos_;
        }
        if (negative) param = -param;
        // One space after a control word is its delimiter and is consumed; any further spaces are
        // text.
        if (pos_ < rtf_.size() && rtf_[pos_] == ' ') ++pos_; // delimiter
        ApplyControlWord(word, hasParam, param);
    }

    void ReadControlSymbol(char c) {
        switch (c) {
        case '\\':
        case '{':
        case '}':
            if (InText()) EmitCodePoint(static_cast<unsigned char>(c));
            break;
        case '\'': {
            int value = 0;
            int digits = 0;
            // At most two hex digits are read. "\'4" with one digit still yields a character, and
            // "\'" with none yields nothing.
            while (digits < 2 && pos_ < rtf_.size() && HexValue(rtf_[pos_]) >= 0) {
                value = value * 16 + HexValue(rtf_[pos_]);
                ++pos_;
                ++digits;
            }
            if (digits > 0 && InText()) {
                EmitCodePoint(Cp1252ToCodePoint(static_cast<unsigned char>(value)));
            }
            break;
        }
        case '~':
            if (InText()) EmitCodePoint(0xA0);
            break;
        case '_':
            if (InText()) EmitCodePoint('-');
            break;
        case '*':
            // The flag marks the whole current group, so the rest of the group after \* is
            // dropped.
            State().skip = true; // an optional destination this reader does not know
            break;
        case '\r':
        case '\n':
            // A backslash before a line break is a paragraph mark.
            if (InText()) EmitLineBreak();
            break;
        default: break; // \- and other symbols carry no text
        }
    }

    void EmitLineBreak() {
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        EmitCodePoint('\r');
        EmitCodePoint('\n');
    }

    void ApplyControlWord(std::string_view word, bool hasParam, long param) {
        GroupState& s = State();
        // Inside the colour table only the channel words count; Read finishes each entry at its
        // ";".
        if (s.colourTable) {
            if (word == "red") {
                red_ = Channel(param);
                entryHasValue_ = true;
            } else if (word == "green") {
                green_ = Channel(param);
                entryHasValue_ = true;
            } else if (word == "blue") {
                blue_ = Channel(param);
                entryHasValue_ = true;
            }
            return;
        }
        if (word == "uc") {
            s.unicodeSkip = static_cast<int>(std::clamp(param, 0L, 8L));
            return;
        }
        if (s.skip) return;
        if (word == "colortbl") {
            // A later \colortbl group is treated as an ignored destination, so it cannot shift the
            // indexes of the first table.
            s.colourTable = !colourTableRead_;
            s.skip = colourTableRead_; // only the first table counts
            colourTableRead_ = true;
            return;
        }
        if (IsSkippedDestination(word)) {
            s.skip = true;
            return;
        }
        if (word == "par" || word == "line" || word == "sect" || word == "page") {
            EmitLineBreak();
        } else if (word == "tab") {
            EmitCodePoint('\t');
        } else if (word == "cf") {
            // \cf with no number, zero or a negative number selects entry 0, the automatic colour.
            s.colourIndex = hasParam && param > 0 ? static_cast<std::size_t>(param) : 0;
        } else if (word == "b") {
            // \b and \b1 turn bold on; \b0 turns it off.
            s.bold = !hasParam || param != 0;
        } else if (word == "plain") {
            s.bold = false;
            s.colourIndex = 0;
        } else if (word == "u") {
            long unit = param;
            if (unit < 0) unit += 65536;
            EmitUnicodeUnit(static_cast<char32_t>(std::clamp(unit, 0L, 0xFFFFL)));
            pendingSkip_ = s.unicodeSkip;
        } else if (word == "emdash") {
            EmitCodePoint(0x2014);
        } else if (word == "endash") {
            EmitCodePoint(0x2013);
        } else if (word == "bullet") {
            EmitCodePoint(0x2022);
        } else if (word == "lquote") {
            EmitCodePoint(0x2018);
        } else if (word == "rquote") {
            EmitCodePoint(0x2019);
        } else if (word == "ldblquote") {
            EmitCodePoint(0x201C);
        } else if (word == "rdblquote") {
            EmitCodePoint(0x201D);
        }
    }

    // One UTF-16 unit of a \uN word; surrogate pairs are joined.
    void EmitUnicodeUnit(char32_t unit) {
        pendingSkip_ = 0;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (highSurrogate_ != 0) EmitCodePoint(kReplacementChar);
            highSurrogate_ = unit;
            return;
        }
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            if (highSurrogate_ == 0) {
                EmitCodePoint(kReplacementChar);
                return;
            }
            // Example: 0xD83D followed by 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
            const char32_t cp = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00);
            highSurrogate_ = 0;
            EmitCodePoint(cp);
            return;
        }
        EmitCodePoint(unit);
    }

    static bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    static int HexValue(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    std::string_view rtf_;
    std::size_t pos_ = 0;
    std::vector<GroupState> states_;
    std::vector<std::uint32_t> colourTable_;
    std::vector<Report::Run> runs_;
    bool colourTableRead_ = false;
    bool entryHasValue_ = false;
    std::uint32_t red_ = 0, green_ = 0, blue_ = 0;
    int pendingSkip_ = 0;
    char32_t highSurrogate_ = 0;
};

} // namespace

Report Report::FromRtf(std::string_view rtf) {
    std::size_t lead = 0;
    // Leading blanks are skipped before the check, and the reader gets the text from "{\rtf" on.
    while (lead < rtf.size() && (rtf[lead] == ' ' || rtf[lead] == '\t' || rtf[lead] == '\r' || rtf[lead] == '\n')) {
        ++lead;
    }
    // Text that does not start with "{\rtf" is kept whole as one black, non-bold line; an empty
    // input gives an empty report.
    if (rtf.substr(lead, 5) != "{\\rtf") {
        Report plain;
        if (!rtf.empty()) plain.lines_.push_back(Line{UserText(), std::string(rtf), kReportBlack, false, false});
        return plain;
    }
    Report report;
    for (Run& run : RtfReader(rtf.substr(lead)).Read())
        report.lines_.push_back(Line{UserText(), std::move(run.text), run.colour, run.bold, false});
    return report;
}

// Words the seconds in English and appends CR LF.
std::string TimeRemainingText(std::int32_t seconds) { return WordSeconds(seconds, EnglishWording()) + "\r\n"; }

} // namespace varnolt
