/*
 * Turns one access log line into an ImportEntry: a blank line gives an empty entry, a malformed
 * one a Bad entry with its reason, and a well-formed one Page, NotSuccessful or OtherSite. The
 * line is read left to right in one pass: the fields before " [", the bracketed date (checked for
 * shape only), the quoted request, the three-digit status, and then the method and target split
 * out of the request.
 */
#include "import/AccessLogLine.h"

#include "text/Case.h"

namespace varnolt {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

ImportEntry Bad(TextId reason) { return ImportEntry::Bad(reason); }

// "10/Oct/2000:13:55:36 -0700": the shape, not the calendar.
bool LooksLikeLogDate(std::string_view d) {
    return d.size() >= 20 && IsDigit(d[0]) && IsDigit(d[1]) && d[2] == '/' && d[6] == '/' && IsDigit(d[7]) &&
           IsDigit(d[10]) && d[11] == ':' && IsDigit(d[12]) && d[14] == ':' && d[17] == ':';
}

} // namespace

ImportEntry ParseAccessLogLine(std::string_view line, std::string_view siteHost) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    if (line.empty()) return {};
    const std::size_t open = line.find(" [");
    if (open == std::string_view::npos) return Bad(VARNOLT_TR("Import", "no [date] field"));

    // host ident user, or vhost:port host ident user.
    std::string_view vhost;
    int fields = 0;
    // Counts the space-separated fields before the date. Two spaces in a row would make an empty
    // field, so any field starting with a space is rejected. For "h - u [" there are three fields;
    // for "vh:80 h - u [" there are four and vhost is "vh:80".
    for (std::size_t i = 0; i < open;) {
        if (line[i] == ' ') return Bad(VARNOLT_TR("Import", "the fields before the date are not host, ident and user"));
        // The last field ends at the space of " [" itself, so end never passes open.
        const std::size_t end = std::min(line.find(' ', i), open);
        if (fields == 0) vhost = line.substr(i, end - i);
        ++fields;
        i = end + 1;
    }
    if (fields != 3 && fields != 4)
        return Bad(VARNOLT_TR("Import", "the fields before the date are not host, ident and user"));

    const std::size_t close = line.find(']', open + 2);
    if (close == std::string_view::npos || !LooksLikeLogDate(line.substr(open + 2, close - open - 2)))
        return Bad(VARNOLT_TR("Import", "the date is not [dd/Mon/yyyy:hh:mm:ss zone]"));
    // The closing bracket must be followed by exactly a space and an opening quote.
    if (close + 2 >= line.size() || line[close + 1] != ' ' || line[close + 2] != '"')
        return Bad(VARNOLT_TR("Import", "no quoted request after the date"));

    // The request ends at the quote that is followed by " <status>"; quotes
    // inside it are escaped by the server, so the first such quote is it.
    const std::size_t requestStart = close + 3;
    std::size_t requestEnd = requestStart;
    while (true) {
        requestEnd = line.find('"', requestEnd);
        if (requestEnd == std::string_view::npos) return Bad(VARNOLT_TR("Import", "the request has no closing quote"));
        if (requestEnd + 2 < line.size() && line[requestEnd + 1] == ' ' && IsDigit(line[requestEnd + 2])) break;
        ++requestEnd;
    }
    const std::size_t statusAt = requestEnd + 2;
    // The digit at statusAt is already known from the loop above. The status must be exactly three
    // digits, ending the line or followed by a space, so "2000" or "20x" is rejected.
    if (statusAt + 3 > line.size() || !IsDigit(line[statusAt + 1]) || !IsDigit(line[statusAt + 2]) ||
        (statusAt + 3 < line.size() && line[statusAt + 3] != ' '))
        return Bad(VARNOLT_TR("Import", "the status is not a three-digit number"));
    const std::string_view status = line.substr(statusAt, 3);

    const std::string_view request = line.substr(requestStart, requestEnd - requestStart);
    const std::size_t space = request.find(' ');
    const std::string_view method = request.substr(0, space);
    // The target is the second word of the request and anything after it, such as the HTTP
    // version, is dropped: "GET /a HTTP/1.1" gives method "GET" and target "/a". A request with no
    // space has an empty target.
    std::string_view target = space == std::string_view::npos ? std::string_view() : request.substr(space + 1);
    target = target.substr(0, target.find(' '));

    ImportEntry e;
    // Method and status are checked before the host, so a failed request to another site counts as
    // NotSuccessful, not OtherSite.
    if (method != "GET" || (status != "200" && status != "304")) {
        e.kind = ImportEntry::Kind::NotSuccessful;
        return e;
    }
    // The port is cut at the last colon; with no colon, rfind gives npos and the whole field is
    // compared, case-insensitively.
    if (fields == 4 && !siteHost.empty() && !EqualsNoCase(vhost.substr(0, vhost.rfind(':')), siteHost)) {
        e.kind = ImportEntry::Kind::OtherSite;
        return e;
    }
    if (target.empty() ||
        (target[0] != '/' && !StartsWithNoCase(target, "http://") && !StartsWithNoCase(target, "https://"))) {
        // "GET *" and the like name no page.
        e.kind = ImportEntry::Kind::NotSuccessful;
        return e;
    }
    e.kind = ImportEntry::Kind::Page;
    e.url = target;
    return e;
}

} // namespace varnolt
