/*
 * Turns one line of a web archive index into an ImportEntry. Parse trims trailing blanks, skips
 * empty and "!" lines, hands header lines to ParseHeader, and sends a line whose third token opens
 * a JSON object to ParseJson and any other to ParseClassic. ParseHeader resets the column
 * positions that ParseClassic reads, so one parser has to see a file's lines in order. Both line
 * forms end in Capture, which checks the URL and the timestamp and sorts the capture into Page,
 * NotSuccessful or NotHtml; the views it returns point into the line or the parser's own members
 * and last until the next Parse.
 */
#include "import/CdxLine.h"

#include <algorithm>

#include "import/JsonFields.h"
#include "text/Case.h"

namespace varnolt {

namespace {

// Bounds the fixed array ParseClassic splits into; a header that puts any needed field at column
// 32 or later is refused as unusable.
constexpr std::size_t kMaxColumns = 32;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

ImportEntry Bad(TextId reason) { return ImportEntry::Bad(reason); }

ImportEntry Skip() { return {}; }

// The next space-separated token of line from *at on; runs of spaces count
// as one separator.
std::string_view NextToken(std::string_view line, std::size_t* at) {
    // A rest of only spaces yields an empty token, which callers take as the end of the line. For
    // example, "  a  b" from 0 returns "a" and leaves *at at 3.
    std::size_t i = *at;
    while (i < line.size() && line[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    *at = i;
    return line.substr(start, i - start);
}

} // namespace

bool ArchiveTimestampDate(std::string_view t, std::array<char, 10>& out) {
    // Only 8 to 14 characters, all digits, are taken; just the month and day are range-checked, so
    // any digits after the eighth are not looked at. "20240131235959" becomes "2024-01-31";
    // "202401" is refused for its length.
    if (t.size() < 8 || t.size() > 14) return false;
    for (const char c : t)
        if (!IsDigit(c)) return false;
    const int month = (t[4] - '0') * 10 + (t[5] - '0');
    const int day = (t[6] - '0') * 10 + (t[7] - '0');
    if (month < 1 || month > 12 || day < 1 || day > 31) return false;
    out = {t[0], t[1], t[2], t[3], '-', t[4], t[5], '-', t[6], t[7]};
    return true;
}

bool IsHtmlMimeType(std::string_view mime) {
    while (!mime.empty() && mime.front() == ' ') mime.remove_prefix(1);
    for (const std::string_view html : {std::string_view("text/html"), std::string_view("application/xhtml+xml")}) {
        if (!StartsWithNoCase(mime, html)) continue;
        const std::string_view rest = mime.substr(html.size());
        // After the type, only the end, ";" or a space may follow: "text/html; charset=utf-8" is
        // HTML, "text/htmlx" is not.
        if (rest.empty() || rest[0] == ';' || rest[0] == ' ') return true;
    }
    return false;
}

ImportEntry CdxLineParser::Parse(std::string_view line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    // Empty lines and CDXJ header lines starting with "!" are Skip.
    if (line.empty() || line[0] == '!') return Skip();
    // Trailing blanks are already gone, so a bare "CDX " header arrives as "CDX".
    if (line.starts_with(" CDX") || line.starts_with("CDX ") || line == "CDX") return ParseHeader(line);
    std::size_t at = 0;
    // The first token (the URL key) is dropped; the second is the timestamp when the line turns
    // out to be CDXJ.
    NextToken(line, &at);
    const std::string_view second = NextToken(line, &at);
    while (at < line.size() && line[at] == ' ') ++at;
    if (at < line.size() && line[at] == '{') return ParseJson(second, line.substr(at));
    return ParseClassic(line);
}

ImportEntry CdxLineParser::ParseHeader(std::string_view line) {
    headerSeen_ = true;
    // Every header starts from -1, so a field it leaves out is taken neither from the default
    // order nor from an earlier header.
    urlColumn_ = dateColumn_ = mimeColumn_ = statusColumn_ = -1;
    int originalURL = -1;
    int canonicalURL = -1;
    // Parse routes only lines containing "CDX" here, so find succeeds; columns count from 0 at the
    // first letter after it. Tokens longer than one letter still take up a column, since continue
    // advances column.
    std::size_t at = line.find("CDX") + 3;
    for (int column = 0;; ++column) {
        const std::string_view letter = NextToken(line, &at);
        if (letter.empty()) break;
        if (letter.size() != 1) continue;
        switch (letter[0]) {
        case 'a': originalURL = column; break;
        case 'A': canonicalURL = column; break;
        case 'b': dateColumn_ = column; break;
        case 'm': mimeColumn_ = column; break;
        case 's': statusColumn_ = column; break;
        default: break;
        }
    }
    // The original URL (a) is preferred; the canonical one (A) stands in when a is absent. " CDX N
    // b a m s" gives url 2, date 1, mime 3, status 4, the same as the defaults.
    urlColumn_ = originalURL >= 0 ? originalURL : canonicalURL;
    headerUsable_ = urlColumn_ >= 0 && dateColumn_ >= 0 && mimeColumn_ >= 0 && statusColumn_ >= 0 &&
                    std::max({urlColumn_, dateColumn_, mimeColumn_, statusColumn_}) < static_cast<int>(kMaxColumns);
    if (!headerUsable_)
        return Bad(VARNOLT_TR("Import", "the CDX header names no URL, time, MIME type or status column (a, b, m, s)"));
    return Skip();
}

ImportEntry CdxLineParser::ParseClassic(std::string_view line) {
    // Once a header is unusable, every classic line is Bad until a usable header comes.
    if (!headerUsable_)
        return Bad(VARNOLT_TR("Import", "the CDX header names no URL, time, MIME type or status column (a, b, m, s)"));
    std::array<std::string_view, kMaxColumns> columns{};
    // One more than the highest needed column, 5 with the defaults; tokens past it are not split
    // off.
    const auto needed = static_cast<std::size_t>(std::max({urlColumn_, dateColumn_, mimeColumn_, statusColumn_}) + 1);
    std::size_t count = 0;
    std::size_t at = 0;
    while (count < needed) {
        const std::string_view token = NextToken(line, &at);
        if (token.empty()) break;
        columns[count++] = token;
    }
    if (count < needed) return Bad(VARNOLT_TR("Import", "fewer columns than a CDX line has"));
    const auto column = [&](int k) { return columns[static_cast<std::size_t>(k)]; };
    return Capture(column(urlColumn_), column(dateColumn_), column(mimeColumn_), column(statusColumn_));
}

ImportEntry CdxLineParser::ParseJson(std::string_view timestamp, std::string_view json) {
    // Decoded values are copied into members so the returned views outlive the scan. A status
    // written as the number 200 is stored as the text "200" and still passes Capture.
    std::array<JsonField, 3> fields{JsonField{"url", &url_}, JsonField{"mime", &mime_}, JsonField{"status", &status_}};
    if (!ReadJsonFields(json, fields))
        return Bad(VARNOLT_TR("Import", "the JSON block of the CDXJ line is not well formed"));
    // The members may still hold the previous line's values, so members the JSON lacks are
    // cleared.
    if (!fields[0].found) url_.clear();
    if (!fields[1].found) mime_.clear();
    if (!fields[2].found) status_.clear();
    return Capture(url_, timestamp, mime_, status_);
}

ImportEntry CdxLineParser::Capture(std::string_view url, std::string_view timestamp, std::string_view mime,
                                   std::string_view status) {
    // A URL of "-" counts as none.
    if (url.empty() || url == "-") return Bad(VARNOLT_TR("Import", "the line names no original URL"));
    // The date goes into the member date_ so the entry's date view stays valid after this returns.
    if (!ArchiveTimestampDate(timestamp, date_))
        return Bad(VARNOLT_TR("Import", "the capture time is not a timestamp (yyyyMMddhhmmss)"));
    ImportEntry e;
    // Status is checked first, so a 404 capture of an HTML page is NotSuccessful; the status must
    // be exactly the text "200". Only a Page carries its URL and date.
    if (status != "200") {
        e.kind = ImportEntry::Kind::NotSuccessful;
    } else if (!IsHtmlMimeType(mime)) {
        e.kind = ImportEntry::Kind::NotHtml;
    } else {
        e.kind = ImportEntry::Kind::Page;
        e.url = url;
        e.date = std::string_view(date_.data(), date_.size());
    }
    return e;
}

} // namespace varnolt
