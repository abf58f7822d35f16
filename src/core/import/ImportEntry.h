#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text/UserText.h"

namespace varnolt {

// What one line (or one sitemap <url>) of an import source says. Views
// point into the reader's buffers and stay valid until its next call.
struct ImportEntry {
    enum class Kind {
        Page,          // a page: url (and what else the format gives)
        Skip,          // nothing to import and nothing wrong: empty line, comment, header
        Bad,           // not readable in the format
        NotSuccessful, // a request or capture that did not succeed (status, method)
        NotHtml,       // a capture of something other than an HTML page
        OtherSite,     // a request for another host (virtual host logs, proxy requests)
    };
    Kind kind = Kind::Skip;
    std::string_view url;        // absolute URL, or a path starting with "/"
    std::string_view date;       // "yyyy-mm-dd", or empty when the source gives none
    std::string_view changeFreq; // as the source writes it; empty when none
    int priority = -1;           // tenths 0 to 10; -1 when none
    // For Bad: why, a marked text of the reader, or what the sitemap reader
    // said of a sitemap file.
    TextArg reason;

    static ImportEntry Bad(TextId why) {
        ImportEntry e;
        e.kind = Kind::Bad;
        e.reason = why;
        return e;
    }
    static ImportEntry Bad(const UserText& why) {
        ImportEntry e;
        e.kind = Kind::Bad;
        e.reason = NestedText(why);
        return e;
    }
};

} // namespace varnolt
