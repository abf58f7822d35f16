/*
 * Names the import formats and guesses which one a source is in. ReadFormatSample reads up to 64
 * KiB through a LineReader and keeps up to 50 non-blank lines, with flags for NUL bytes, a UTF-16
 * mark and a leading "<". DetectImportFormat and SampleFits then run the real line parsers over
 * those lines through CountLines and weigh the lines that read against the Bad ones.
 * DetectFileFormat chains the two for a file on disk.
 */
#include "import/ImportFormat.h"

#include <algorithm>
#include <memory>

#include "import/AccessLogLine.h"
#include "import/CdxLine.h"
#include "import/LineReader.h"
#include "import/UrlListLine.h"
#include "text/Case.h"

namespace varnolt {

namespace {

// 64 KiB.
constexpr std::size_t kSampleBytes = std::size_t{64} << 10;
constexpr std::size_t kSampleLines = 50;

struct Counts {
    int read = 0; // lines that say something in the format
    int bad = 0;
    // Points into the sample's lines, so it is valid only while that sample lives.
    const FormatSample::Line* firstBad = nullptr;
};

Counts CountLines(const FormatSample& sample, ImportFormat format) {
    Counts counts;
    // One CDX parser for the whole sample, so a header sets the columns for the lines after it.
    CdxLineParser cdx;
    for (const FormatSample::Line& line : sample.lines) {
        ImportEntry e;
        switch (format) {
        case ImportFormat::UrlList: e = ParseUrlListLine(line.text); break;
        // Called with no site host.
        case ImportFormat::AccessLog: e = ParseAccessLogLine(line.text); break;
        case ImportFormat::Cdx: e = cdx.Parse(line.text); break;
        // Detect and Sitemap count nothing: zero read, zero bad.
        default: return counts;
        }
        if (e.kind == ImportEntry::Kind::Skip) {
            // Other Skip lines count as neither; for CDX, once any header was seen, every later
            // Skip line counts as read as well.
            if (format == ImportFormat::Cdx && cdx.HeaderSeen()) ++counts.read; // a header says it is CDX
            continue;
        }
        if (e.kind == ImportEntry::Kind::Bad) {
            ++counts.bad;
            if (!counts.firstBad) counts.firstBad = &line;
        } else {
            // NotSuccessful, NotHtml and OtherSite count as read: they are well-formed lines of
            // the format.
            ++counts.read;
        }
    }
    return counts;
}

} // namespace

std::string_view ImportFormatName(ImportFormat format) {
    switch (format) {
    case ImportFormat::Detect: return "auto";
    case ImportFormat::UrlList: return "list";
    case ImportFormat::AccessLog: return "log";
    case ImportFormat::Cdx: return "cdx";
    case ImportFormat::Sitemap: return "sitemap";
    }
    return "auto";
}

std::optional<ImportFormat> ParseImportFormat(std::string_view name) {
    for (const ImportFormat format : kImportFormats)
        if (EqualsNoCase(name, ImportFormatName(format))) return format;
    return std::nullopt;
}

TextId ImportFormatCaption(ImportFormat format) {
    switch (format) {
    case ImportFormat::Detect: return VARNOLT_TR("ImportFormat", "Detect Automatically");
    case ImportFormat::UrlList: return VARNOLT_TR("ImportFormat", "List of URLs (One a Line)");
    case ImportFormat::AccessLog: return VARNOLT_TR("ImportFormat", "Web Server Access Log (Common or Combined)");
    case ImportFormat::Cdx: return VARNOLT_TR("ImportFormat", "Web Archive Index (CDX or CDXJ)");
    case ImportFormat::Sitemap: return VARNOLT_TR("ImportFormat", "XML Sitemap or Sitemap Index");
    }
    return {};
}

bool ImportFormatNeedsSite(ImportFormat format) {
    return format == ImportFormat::AccessLog || format == ImportFormat::Cdx;
}

FormatSample ReadFormatSample(ByteStream& stream) {
    // The sample is read through a LineReader over the first bytes only, so
    // that it sees lines exactly as the import will.
    std::string head(kSampleBytes, '\0');
    std::size_t got = 0;
    // Read may return fewer bytes than asked, so the loop runs until the buffer is full or the
    // stream ends.
    while (got < head.size()) {
        const std::size_t n = stream.Read(head.data() + got, head.size() - got);
        if (n == 0) break;
        got += n;
    }
    head.resize(got);
    // A source of exactly 64 KiB also counts as cut.
    const bool cut = got == kSampleBytes;

    FormatSample sample;
    // NUL bytes are looked for in the whole head, before it is split into lines.
    sample.binary = head.find('\0') != std::string::npos;
    LineReader lines(ByteStream::FromBytes(std::move(head)));
    LineReader::Line line;
    bool first = true;
    while (lines.Next(line) && sample.lines.size() < kSampleLines) {
        std::string_view text = line.text;
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
        if (text.empty()) continue;
        if (first) {
            first = false;
            // Only the first non-blank line decides whether the sample is XML.
            sample.xml = text[0] == '<';
        }
        sample.empty = false;
        sample.lines.push_back({line.number, std::string(line.text)});
    }
    // The last line of a cut sample may itself be cut: leave it out unless
    // it is all there is.
    if (cut && sample.lines.size() > 1) sample.lines.pop_back();
    // LineReader notes a UTF-16 mark on its first fill, so this is set once lines were read.
    sample.utf16 = lines.Utf16();
    return sample;
}

std::optional<ImportFormat> DetectImportFormat(const FormatSample& sample) {
    if (sample.binary || sample.utf16) return std::nullopt;
    if (sample.empty) return ImportFormat::UrlList;
    if (sample.xml) return ImportFormat::Sitemap;
    std::optional<ImportFormat> best;
    int bestRead = 0;
    // In this order, so that a tie goes to the stricter format.
    for (const ImportFormat format : {ImportFormat::Cdx, ImportFormat::AccessLog, ImportFormat::UrlList}) {
        const Counts counts = CountLines(sample, format);
        // A format wins only with strictly more lines read than the best so far, and only if at
        // least half of its read and bad lines read. Cdx reading 10 keeps a tie against AccessLog
        // reading 10; UrlList reading 12 with 8 bad (24 >= 20) would then win.
        if (counts.read > bestRead && counts.read * 2 >= counts.read + counts.bad) {
            best = format;
            bestRead = counts.read;
        }
    }
    return best;
}

bool SampleFits(const FormatSample& sample, ImportFormat format, const FormatSample::Line** badLine) {
    *badLine = nullptr;
    if (sample.binary || sample.utf16) return false;
    if (format == ImportFormat::Sitemap) {
        // For a sitemap, the first line of a sample that is not XML is the one reported.
        if (!sample.xml && !sample.lines.empty()) *badLine = &sample.lines.front();
        return sample.xml;
    }
    if (sample.empty) return true;
    const Counts counts = CountLines(sample, format);
    *badLine = counts.firstBad;
    // A sample whose lines are all Skip fits.
    if (counts.read + counts.bad == 0) return true; // comments only
    return counts.read > 0 && counts.read * 2 >= counts.read + counts.bad;
}

} // namespace varnolt

namespace varnolt {

std::optional<ImportFormat> DetectFileFormat(const std::string& path) {
    try {
        const auto stream = ByteStream::OpenFile(path);
        return DetectImportFormat(ReadFormatSample(*stream));
    } catch (const ImportReadError&) {
        return std::nullopt;
    }
}

} // namespace varnolt
