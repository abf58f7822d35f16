// The import's readers: the input is a source as a user would give it
// (plain or gzip), read line by line and parsed as a list of URLs, an access
// log and an archive index, each page placed under a site prefix. Lines
// stay within their bound, pages have a URL and dates are "yyyy-mm-dd".

#include "FuzzInput.h"
#include "import/AccessLogLine.h"
#include "import/CdxLine.h"
#include "import/ImportFormat.h"
#include "import/LineReader.h"
#include "import/SiteScope.h"
#include "import/UrlListLine.h"

using namespace varnolt;

namespace {

// A reason that says nothing: an empty text or an empty marked text.
bool Empty(const TextArg& reason) {
    if (const auto* text = std::get_if<std::string>(&reason)) return text->empty();
    if (const auto* id = std::get_if<TextId>(&reason)) return id->Empty();
    return false;
}

void Check(const ImportEntry& e, const SiteScope& scope) {
    if (e.kind == ImportEntry::Kind::Bad && Empty(e.reason)) fuzz::Fail("a bad line without a reason");
    if (e.kind != ImportEntry::Kind::Page) return;
    if (e.url.empty()) fuzz::Fail("a page without a URL");
    if (!e.date.empty() && (e.date.size() != 10 || e.date[4] != '-' || e.date[7] != '-'))
        fuzz::Fail("a date that is not yyyy-mm-dd");
    std::string url;
    if (scope.Place(e.url, &url) == SiteScope::Verdict::Placed && url.rfind("https://www.example.com/", 0) != 0)
        fuzz::Fail("a page placed outside the prefix");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::AsText(data, size);
    static const SiteScope scope("https://www.example.com/");
    try {
        auto sample = ByteStream::FromBytes(std::string(bytes));
        DetectImportFormat(ReadFormatSample(*sample));
    } catch (const ImportReadError&) {}
    try {
        LineReader lines(ByteStream::FromBytes(std::string(bytes)));
        CdxLineParser cdx;
        LineReader::Line line;
        while (lines.Next(line)) {
            if (line.text.size() > kMaxImportLineBytes) fuzz::Fail("a line over the bound");
            Check(ParseUrlListLine(line.text), scope);
            Check(ParseAccessLogLine(line.text, "www.example.com"), scope);
            Check(cdx.Parse(line.text), scope);
        }
    } catch (const ImportReadError&) {}
    return 0;
}
