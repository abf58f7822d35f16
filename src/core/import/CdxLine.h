#pragma once

#include <array>
#include <string>
#include <string_view>

#include "import/ImportEntry.h"

namespace varnolt {

// "20240131235959" (14 digits, or at least the 8 of the date) as
// "2024-01-31" into out; false when the text is no such timestamp.
bool ArchiveTimestampDate(std::string_view timestamp, std::array<char, 10>& out);

// True for a capture's MIME type that is an HTML page: text/html or
// application/xhtml+xml, any letter case, parameters allowed.
bool IsHtmlMimeType(std::string_view mime);

// Lines of a web archive index, one capture a line, in either form:
//  - the classic space-separated CDX, whose header line (" CDX N b a m s k r
//    M S V g") names the field of each column by a letter: a the original
//    URL, b the 14-digit capture time, m the MIME type, s the HTTP status.
//    Without a header the common "N b a m s ..." order is taken.
//  - CDXJ: "urlkey timestamp {json}", the JSON object holding "url",
//    "mime" and "status"; lines starting with "!" are headers.
// A capture is a page when its status is 200 and its type is HTML; its
// date is the capture's.
class CdxLineParser {
public:
    ImportEntry Parse(std::string_view line);

    // True once a classic header line was read.
    bool HeaderSeen() const { return headerSeen_; }

private:
    ImportEntry ParseHeader(std::string_view line);
    ImportEntry ParseClassic(std::string_view line);
    ImportEntry ParseJson(std::string_view timestamp, std::string_view json);
    ImportEntry Capture(std::string_view url, std::string_view timestamp, std::string_view mime,
                        std::string_view status);

    // Column of each field; -1 when the header names none.
    int urlColumn_ = 2;
    int dateColumn_ = 1;
    int mimeColumn_ = 3;
    int statusColumn_ = 4;
    bool headerSeen_ = false;
    bool headerUsable_ = true;

    std::array<char, 10> date_{};
    std::string url_;
    std::string mime_;
    std::string status_;
};

} // namespace varnolt
