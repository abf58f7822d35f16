// The reader of indexed-pages lists (CSV exports, plain lists, UTF-16 with
// a byte-order mark): every URL it gives is one http(s) URL without a line
// break, and no more lines are bad than the file has.

#include <string>

#include "FuzzInput.h"
#include "editor/IndexedList.h"
#include "text/Case.h"

using namespace varnolt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::AsText(data, size);
    const IndexedList list = ReadIndexedList(bytes);
    for (const std::string& url : list.urls) {
        if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://"))
            fuzz::Fail("a URL of the list is not an http(s) URL");
        if (url.find_first_of("\r\n") != std::string::npos) fuzz::Fail("a URL of the list holds a line break");
    }
    // A line is at least one byte (two in UTF-16), so there are no more
    // lines than bytes.
    if (list.badLines < 0 || static_cast<std::size_t>(list.badLines) > size)
        fuzz::Fail("more bad lines than the file can have");
    if (list.urls.size() > size) fuzz::Fail("more URLs than the file can hold");
    return 0;
}
