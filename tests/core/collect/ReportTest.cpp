/*
 * Tests Report, which keeps a report as runs of text, each with one colour and one weight. Lines
 * go in through AddReportLine, ToRtf writes the runs as 7-bit RTF, and FromRtf rebuilds runs from
 * RTF or from plain text. The tests check how consecutive lines merge, that an RTF round trip
 * keeps text, colour and bold, and how RTF from other writers and plain text are read. They also
 * check that broken RTF only yields text, how TimeRemainingText formats durations, and that marked
 * lines are stored in English but worded for a reader by Worded and Runs(language).
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "TestPaths.h"
#include "collect/Report.h"
#include "collect/ReportTexts.h"

using namespace varnolt;

namespace {

// A reader's language made up for the tests: a few report texts with their
// translations (plural texts: one form, other forms), numbers grouped with
// ".", the decimal comma. Texts it lacks stay English.
Wording TestWording() {
    Wording wording;
    // Maps a text id and a count to a pattern. It gives the other form when the count isn't 1 and
    // one exists, otherwise the one form. For ids missing from the table it gives the English
    // source, so those lines stay English.
    wording.pattern = [](const TextId& id, std::int64_t count) -> std::string {
        struct Entry {
            TextId id;
            const char* one;
            const char* other;
        };
        static const Entry kEntries[] = {
            {report::kStartingAtURL, "Start-URL: %1", nullptr},
            {report::kTotalSpidered, "Insgesamt wurde %Ln Seite durchsucht!",
             "Insgesamt wurden %Ln Seiten durchsucht!"},
            {report::kLinkedOn, "Verlinkt auf: %1", nullptr},
            {report::kUserClickedStop, "Vom Benutzer angehalten!", nullptr},
        };
        for (const Entry& entry : kEntries)
            if (entry.id == id) return count != 1 && entry.other ? entry.other : entry.one;
        return id.source;
    };
    // Worded numbers are grouped with this separator, so 1234 becomes 1.234, while the English
    // text shows 1,234.
    wording.groupSeparator = ".";
    wording.decimalPoint = ",";
    return wording;
}

} // namespace

// The third argument adds a CRLF and the fourth sets bold. A line joins the previous run while its
// colour and bold match.
TEST(Report, AddReportLineMergesRunsOfEqualLook) {
    Report r;
    r.AddReportLine("Beginning", kReportBlack, true, true);
    r.AddReportLine("Start", kReportBlack, true, true);
    // A text of "-" becomes 150 dashes. It is not bold, so it starts run 1.
    r.AddReportLine("-", kReportBlack, true, false);
    // An empty text with a line break still adds a CRLF, which joins the dash run.
    r.AddReportLine("", kReportBlack, true, false);
    r.AddReportLine("User Clicked Stop!", kReportRed, true, true);
    // Run count 3 and a PlainText ending in a single CRLF show that this call appended nothing.
    r.AddReportLine("", kReportRed, false, true); // adds nothing
    ASSERT_EQ(r.Runs().size(), 3u);
    EXPECT_EQ(r.Runs()[0].text, "Beginning\r\nStart\r\n");
    EXPECT_TRUE(r.Runs()[0].bold);
    EXPECT_EQ(r.Runs()[1].text, std::string(150, '-') + "\r\n\r\n");
    EXPECT_FALSE(r.Runs()[1].bold);
    EXPECT_EQ(r.Runs()[2].colour, kReportRed);
    // PlainText joins the run texts in order and drops colour and weight.
    EXPECT_EQ(r.PlainText(), "Beginning\r\nStart\r\n" + std::string(150, '-') + "\r\n\r\nUser Clicked Stop!\r\n");
    // Only a text of exactly "-" becomes a dash line.
    Report d;
    d.AddReportLine("--", kReportBlack, false, false);
    d.AddReportLine("- ", kReportBlack, false, false);
    // No line break was requested, so the two texts run together.
    EXPECT_EQ(d.PlainText(), "--- ");
}

TEST(Report, RtfRoundTripKeepsTextColoursAndBold) {
    Report r;
    r.AddReportLine("Beginning Sitemap Collection at: 12/13/2026 1:02:03 AM", kReportBlack, true, true);
    r.AddReportLine("-", kReportBlack, true, false);
    r.AddReportLine("User Clicked Stop!", kReportRed, true, true);
    // Braces, backslashes and a tab all need escaping in RTF. The round trip checks that they come
    // back as typed.
    r.AddReportLine("Braces {x} and \\backslash\\ and\ttab", 0x00AA00, true, false);
    // The non-ASCII characters must be escaped to keep the output 7-bit. They must still read back
    // byte for byte.
    r.AddReportLine("Unicode: Grüße, Привет, 日本, emoji \xF0\x9F\x98\x80", 0x123456, false, true);
    // A lone CR and a lone LF come back unchanged rather than being turned into CRLF.
    r.AddReportLine(" lone\rCR lone\nLF", kReportBlack, true, false);
    const std::string rtf = r.ToRtf();
    // rfind at position 0 checks that the output starts with the RTF header.
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(rtf.find("\\colortbl"), std::string::npos);
    for (const unsigned char c : rtf) EXPECT_LT(c, 0x80) << "RTF must be 7-bit";

    const Report back = Report::FromRtf(rtf);
    // Equal run counts show that FromRtf splits at exactly the colour and bold changes that ToRtf
    // wrote.
    ASSERT_EQ(back.Runs().size(), r.Runs().size());
    for (std::size_t i = 0; i < r.Runs().size(); ++i) {
        EXPECT_EQ(back.Runs()[i].text, r.Runs()[i].text) << i;
        EXPECT_EQ(back.Runs()[i].colour, r.Runs()[i].colour) << i;
        EXPECT_EQ(back.Runs()[i].bold, r.Runs()[i].bold) << i;
    }
    // An empty report writes RTF that reads back with no runs at all, not with one empty run.
    EXPECT_TRUE(Report::FromRtf(Report().ToRtf()).Empty());
}

TEST(Report, ForeignRtfDegradesToText) {
    const std::string foreign = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Times;}}"
                                "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                                "{\\*\\generator Some Writer 1.0;}{\\info{\\title Hidden title}}"
                                "\\viewkind4\\uc1\\pard\\f0\\fs20 Plain \\cf1\\b Red bold\\b0\\cf0  and "
                                "{\\i italic \\cf2 blue}\\par "
                                "Caf\\'e9 \\u8364? \\emdash\\~x\\line y{\\pict\\wmetafile8 0102abcdef}"
                                "{\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt link}}\\par}";
    // The font table, colour table, generator, info, picture and field-instruction groups add no
    // text, but the field result does. Both \par and \line become CRLF.
    const Report r = Report::FromRtf(foreign);
    EXPECT_EQ(r.PlainText(), "Plain Red bold and italic blue\r\nCaf\xC3\xA9 \xE2\x82\xAC "
                             "\xE2\x80\x94\xC2\xA0x\r\nylink\r\n");
    // Only the first runs are pinned down, so the blue text is searched for among the rest
    // instead.
    ASSERT_GE(r.Runs().size(), 3u);
    // The space after \fs20 ends the control word and is not text, so run 0 starts at "Plain".
    EXPECT_EQ(r.Runs()[0].text, "Plain ");
    EXPECT_EQ(r.Runs()[1].text, "Red bold");
    // Colour-table entries put red in the low byte: red 255 gives 0x0000FF, and the blue 255 of
    // cf2 gives 0xFF0000.
    EXPECT_EQ(r.Runs()[1].colour, 0x0000FFu);
    EXPECT_TRUE(r.Runs()[1].bold);
    bool sawBlue = false;
    for (const auto& run : r.Runs()) sawBlue |= run.text == "blue" && run.colour == 0xFF0000u;
    EXPECT_TRUE(sawBlue);
}

TEST(Report, TextThatIsNotRtfIsOneBlackRun) {
    // Text that doesn't start as RTF is kept verbatim, braces included, as one black, non-bold
    // run. An empty string gives an empty report.
    const Report r = Report::FromRtf("Just a plain report\r\nwith {braces}");
    ASSERT_EQ(r.Runs().size(), 1u);
    EXPECT_EQ(r.Runs()[0].text, "Just a plain report\r\nwith {braces}");
    EXPECT_EQ(r.Runs()[0].colour, kReportBlack);
    EXPECT_FALSE(r.Runs()[0].bold);
    EXPECT_TRUE(Report::FromRtf("").Empty());
}

TEST(Report, HostileRtfNeverCrashes) {
    // 200000 opening braces with only 10 closing ones: the nesting must not exhaust the stack, and
    // the text in unclosed groups is still kept.
    const std::string deep = "{\\rtf1 " + std::string(200000, '{') + "deep" + std::string(10, '}');
    EXPECT_EQ(Report::FromRtf(deep).PlainText(), "deep");

    const std::string cases[] = {
        "{\\rtf1 unterminated {\\b bold",
        "{\\rtf1 }}}}}} after",
        "{\\rtf1 \\cf99999999999999999999999 x\\u99999999999999? y\\uc-5 z\\b-999999999999}",
        "{\\rtf1 \\u-1?\\u55357?\\u55357?\\u56832?\\u56832? end}",
        "{\\rtf1 {\\colortbl;\\red999999999999\\green-5\\blue;;;\\red1}\\cf4 c\\cf2 d}",
        "{\\rtf1 \\" + std::string(100000, 'a') + "1234 tail}",
        "{\\rtf1 \\'",
        "{\\rtf1 \\'z",
        "{\\rtf1 \\",
        "{\\rtf",
        "{\\rtf1 " + std::string(100000, '\\'),
    };
    for (const auto& c : cases) {
        const Report r = Report::FromRtf(c);
        (void)r.PlainText();
    }
    // An unterminated group still keeps its text and drops its control words.
    EXPECT_EQ(Report::FromRtf("{\\rtf1 unterminated {\\b bold").PlainText(), "unterminated bold");

    // With a fixed seed, the 300 random inputs are the same on every run, so any failure can be
    // reproduced.
    std::mt19937 rng(12345);
    // The alphabet leans on RTF syntax and adds bytes above 0x7F, so the parser meets groups,
    // escapes and non-ASCII bytes.
    const std::string alphabet = "{}\\'*;abu0123456789- \r\n\xff\x80";
    for (int round = 0; round < 300; ++round) {
        std::string junk = "{\\rtf1";
        const int len = static_cast<int>(rng() % 400);
        for (int i = 0; i < len; ++i) junk.push_back(alphabet[rng() % alphabet.size()]);
        const Report r = Report::FromRtf(junk);
        // Besides not crashing, the parser must never emit an empty run.
        for (const auto& run : r.Runs()) EXPECT_FALSE(run.text.empty());
    }
}

TEST(TimeRemainingText, DropsLeadingZeroDaysAndHours) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "0 Minutes, 0 Seconds\r\n"},
        {59, "0 Minutes, 59 Seconds\r\n"},
        {61, "1 Minutes, 1 Seconds\r\n"},
        {3600, "1 Hours, 0 Minutes, 0 Seconds\r\n"},
        {36000, "10 Hours, 0 Minutes, 0 Seconds\r\n"},
        {86405, "1 Days, 0 Hours, 0 Minutes, 5 Seconds\r\n"},
        {864000, "10 Days, 0 Hours, 0 Minutes, 0 Seconds\r\n"},
        {2147483647, "24855 Days, 3 Hours, 14 Minutes, 7 Seconds\r\n"},
        {-5, "0 Minutes, 0 Seconds\r\n"},
    };
    // Days and hours appear only once nonzero; minutes and seconds always appear. 86405 is 86400 +
    // 5, so one day and 5 seconds. 2147483647 is 24855 days (2147472000 s) plus 11647 s, which is
    // 3 hours, 14 minutes and 7 seconds. Negative input reads as zero.
    for (const auto& [s, expected] : cases) EXPECT_EQ(TimeRemainingText(s), expected) << s;
}

TEST(Report, ReportsStoredByEarlierVersionsReadBack) {
    const std::string rtf = varnolt::test::ReadFile(varnolt::test::DataDir() / "text" / "legacy-report.rtf");
    // An empty string means the data file wasn't read, which would make the checks below
    // meaningless.
    ASSERT_FALSE(rtf.empty());
    const Report r = Report::FromRtf(rtf);
    // The four runs are the bold header lines, the non-bold dash lines, the red bold stop line and
    // the black closing lines.
    ASSERT_EQ(r.Runs().size(), 4u);
    EXPECT_EQ(r.Runs()[0].text, "Beginning Sitemap Collection at: 3/14/2007 10:15:02 AM\r\n"
                                "Starting at URL: http://www.example.com/\r\n");
    EXPECT_TRUE(r.Runs()[0].bold);
    EXPECT_EQ(r.Runs()[1].text, "------\r\n\r\n");
    EXPECT_FALSE(r.Runs()[1].bold);
    EXPECT_EQ(r.Runs()[2].text, "User Clicked Stop!\r\n");
    EXPECT_EQ(r.Runs()[2].colour, kReportRed);
    EXPECT_TRUE(r.Runs()[2].bold);
    // Non-ASCII text from the stored file comes back as UTF-8.
    EXPECT_EQ(r.Runs()[3].text, "12 total pages were spidered!\r\nCaf\xC3\xA9 \r\n");
    EXPECT_EQ(r.Runs()[3].colour, kReportBlack);
}

// The report a run writes: the project keeps it (RTF) and the command line
// prints it in English, whatever language a window words it in; a window
// words the marked lines with their values, text taken as it is (URLs,
// lists, dashes) unchanged, colours and weights kept.
TEST(Report, MarkedLinesStayEnglishInTheStoredReportAndAreWordedForTheReader) {
    Report r;
    // Words fills %1 and marks the line, so Worded can word it again later. PlainText shows the
    // English.
    r.AddReportLine(Words(report::kStartingAtURL, "http://example.org/"), kReportBlack, true, true);
    // A bare text id is added as a marked line with no value.
    r.AddReportLine(report::kUserClickedStop, kReportRed, true, true);
    r.AddReportLine("-", kReportBlack, true, false);
    // In English 1234 groups as 1,234; worded, it takes the plural form with "." grouping. The
    // count of 1 on the next line picks the singular form.
    r.AddReportLine(Counted(report::kTotalSpidered, 1234), kReportBlack, true, false);
    r.AddReportLine(Counted(report::kTotalSpidered, 1), kReportBlack, true, false);
    // AddListEntry writes the URL line, the Linked On line and a blank line into its own report.
    // Append then adds that report to the end of r.
    Report list;
    AddListEntry(list, "http://example.org/a.html", Words(report::kLinkedOn, "http://example.org/"));
    r.Append(list);
    r.AddReportLine(Counted(report::kDuplicates, 2), kReportBlack, true, false); // not in the test language

    const std::string dashes(150, '-');
    const std::string english = "Starting at URL: http://example.org/\r\nUser Clicked Stop!\r\n" + dashes +
                                "\r\n1,234 total pages were spidered!\r\n1 total pages were spidered!\r\n"
                                "http://example.org/a.html\r\nLinked On: http://example.org/\r\n\r\n"
                                "2 duplicate items were found!\r\n";
    const std::string worded = "Start-URL: http://example.org/\r\nVom Benutzer angehalten!\r\n" + dashes +
                               "\r\nInsgesamt wurden 1.234 Seiten durchsucht!\r\nInsgesamt wurde 1 Seite "
                               "durchsucht!\r\nhttp://example.org/a.html\r\nVerlinkt auf: http://example.org/\r\n\r\n"
                               "2 duplicate items were found!\r\n";
    const Wording language = TestWording();
    EXPECT_EQ(r.PlainText(), english);
    // ToRtf stores the English text, so reading it back matches PlainText.
    EXPECT_EQ(Report::FromRtf(r.ToRtf()).PlainText(), english);
    EXPECT_EQ(r.Worded(language).PlainText(), worded);
    // The RTF of a worded report carries the worded text itself.
    EXPECT_EQ(Report::FromRtf(r.Worded(language).ToRtf()).PlainText(), worded);

    // The same runs, only their words differ.
    const auto englishRuns = r.Runs();
    // Runs(language) words each run in place, keeping the same count, colours and weights but
    // changing the texts.
    const auto wordedRuns = r.Runs(language);
    ASSERT_EQ(wordedRuns.size(), englishRuns.size());
    for (std::size_t i = 0; i < englishRuns.size(); ++i) {
        EXPECT_EQ(wordedRuns[i].colour, englishRuns[i].colour) << i;
        EXPECT_EQ(wordedRuns[i].bold, englishRuns[i].bold) << i;
    }

    // A report read back from the project reads as it was stored.
    EXPECT_EQ(Report::FromRtf(r.ToRtf()).Worded(language).PlainText(), english);
}
