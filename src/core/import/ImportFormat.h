#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/ByteStream.h"
#include "import/ImportEntry.h"
#include "text/UserText.h"

namespace varnolt {

// The kinds of file the import reads. Stored in the project by name.
enum class ImportFormat { Detect, UrlList, AccessLog, Cdx, Sitemap };

inline constexpr ImportFormat kImportFormats[] = {ImportFormat::Detect, ImportFormat::UrlList, ImportFormat::AccessLog,
                                                  ImportFormat::Cdx, ImportFormat::Sitemap};

// "auto", "list", "log", "cdx", "sitemap": the project's and the command
// line's names.
std::string_view ImportFormatName(ImportFormat format);
// Any letter case; nullopt for an unknown name.
std::optional<ImportFormat> ParseImportFormat(std::string_view name);
// What the windows and the report call it ("Web Server Access Log"...), a
// marked text the windows translate.
TextId ImportFormatCaption(ImportFormat format);
// The line formats' parsers need the site's host (access logs) only.
bool ImportFormatNeedsSite(ImportFormat format);

// The start of a source, decoded (gzip inflated, byte-order mark dropped):
// up to 64 KiB, and the first non-blank lines of it.
struct FormatSample {
    struct Line {
        std::int64_t number = 0;
        std::string text;
    };
    std::vector<Line> lines; // at most 50, blank ones left out
    bool empty = true;       // nothing but blanks
    bool binary = false;     // NUL bytes: no text format
    bool utf16 = false;      // a UTF-16 byte-order mark
    bool xml = false;        // the first character that is not a blank is "<"
};
// Throws ImportReadError when the stream cannot be read.
FormatSample ReadFormatSample(ByteStream& stream);

// The line format most of the sample reads as; Sitemap for XML; nullopt
// when none fits. An empty sample is a list (of nothing).
std::optional<ImportFormat> DetectImportFormat(const FormatSample& sample);

// The format of a file on disk as the import would detect it; nullopt when
// the file cannot be read or is in none of the formats.
std::optional<ImportFormat> DetectFileFormat(const std::string& path);

// Whether the sample is in `format`: at least half of its lines that say
// anything read in it (an empty sample fits every line format). When not,
// *badLine is the first line that does not read (absent when none).
bool SampleFits(const FormatSample& sample, ImportFormat format, const FormatSample::Line** badLine);

} // namespace varnolt
