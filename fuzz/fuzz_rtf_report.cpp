// The collection report's RTF reader on any bytes. What it reads from an RTF
// document must come back unchanged when written as RTF and read again, as
// must text that is not RTF when it is valid UTF-8.

#include "FuzzInput.h"
#include "collect/Report.h"
#include "text/Utf8.h"

using namespace varnolt;

namespace {

bool SameRuns(const Report& a, const Report& b) {
    const auto& x = a.Runs();
    const auto& y = b.Runs();
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (x[i].text != y[i].text || x[i].colour != y[i].colour || x[i].bold != y[i].bold) return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Report report = Report::FromRtf(fuzz::AsText(data, size));
    if (!IsValidUtf8(report.PlainText())) {
        // Only text that is not RTF is kept as it came.
        if (report.Runs().size() != 1 || report.Runs()[0].text != fuzz::AsText(data, size))
            fuzz::Fail("RTF read as text that is not UTF-8");
        return 0;
    }
    const Report again = Report::FromRtf(report.ToRtf());
    if (!SameRuns(report, again)) fuzz::Fail("the report changes when written and read again");
    return 0;
}
