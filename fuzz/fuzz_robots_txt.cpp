// The robots.txt parser: the input's first line is a path to check, the
// rest the robots.txt text. The verdicts name a line of the text, and
// robots.txt itself is always allowed.

#include <algorithm>
#include <string>

#include "FuzzInput.h"
#include "net/RobotsTxt.h"

using namespace varnolt;

namespace {

// Lines as the parser counts them: CR, LF and CR LF each end one.
int LineCount(std::string_view text) {
    int lines = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++lines;
    }
    return lines + 1;
}

void CheckVerdict(const RobotsVerdict& verdict, int lines) {
    if (verdict.lineNumber < 0 || verdict.lineNumber > lines)
        fuzz::Fail("a verdict names a line the text does not have");
    if (verdict.lineNumber > 0 && verdict.line.empty()) fuzz::Fail("a deciding rule has no text");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto [path, text] = fuzz::SplitFirstLine(fuzz::AsText(data, size));
    const RobotsTxt robots = RobotsTxt::Parse(text, "SiteMapVarnoltBot/1.0");
    const int lines = LineCount(text);

    CheckVerdict(robots.Check(path), lines);
    CheckVerdict(robots.Check("/"), lines);
    CheckVerdict(robots.Check("/index.html?a=b%20c"), lines);
    if (!robots.IsAllowed("/robots.txt")) fuzz::Fail("robots.txt itself is disallowed");

    if (const auto delay = robots.CrawlDelay(); delay && !(*delay >= 0))
        fuzz::Fail("the crawl delay is negative or not a number");
    (void)NormaliseRobotsPath(path);
    return 0;
}
