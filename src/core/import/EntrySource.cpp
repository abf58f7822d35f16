/*
 * Adapts a LineReader to the EntrySource interface: each Next reads one line and hands it to the
 * parser of the chosen format, giving one entry a line. The CdxLineParser member lives as long as
 * the source, so header columns carry over to the lines after the header.
 */
#include "import/EntrySource.h"

#include "import/AccessLogLine.h"
#include "import/CdxLine.h"
#include "import/LineReader.h"
#include "import/UrlListLine.h"

namespace varnolt {

namespace {

class LineEntrySource final : public EntrySource {
public:
    LineEntrySource(std::unique_ptr<ByteStream> stream, ImportFormat format, std::string siteHost)
        : lines_(std::move(stream)), format_(format), siteHost_(std::move(siteHost)) {}

    bool Next(ImportEntry& entry) override {
        if (!lines_.Next(line_)) return false;
        // An over-long line is not parsed at all; the reader hands out only its start.
        if (line_.tooLong) {
            entry = ImportEntry::Bad(VARNOLT_TR("Import", "the line is too long"));
            return true;
        }
        switch (format_) {
        case ImportFormat::AccessLog: entry = ParseAccessLogLine(line_.text, siteHost_); break;
        case ImportFormat::Cdx: entry = cdx_.Parse(line_.text); break;
        // The default takes UrlList and every other format value, Detect and Sitemap included.
        default: entry = ParseUrlListLine(line_.text); break;
        }
        return true;
    }
    // line_ holds the last line read, so both refer to the line of the last entry.
    std::int64_t LineNumber() const override { return line_.number; }
    std::string_view LineText() const override { return line_.text; }
    double FractionRead() const override { return lines_.FractionRead(); }

private:
    LineReader lines_;
    ImportFormat format_;
    std::string siteHost_;
    CdxLineParser cdx_;
    LineReader::Line line_;
};

} // namespace

std::unique_ptr<EntrySource> MakeLineEntrySource(std::unique_ptr<ByteStream> stream, ImportFormat format,
                                                 std::string siteHost) {
    return std::make_unique<LineEntrySource>(std::move(stream), format, std::move(siteHost));
}

} // namespace varnolt
