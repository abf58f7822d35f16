// The index check's result-page reader: the input is a search engine's
// answer. Result URLs must be http(s) (the scheme in any case), numbered from the list's start one
// by one, and every number the page gives must stay within the cap however
// long its digits run.

#include <stdexcept>
#include <string>

#include "FuzzInput.h"
#include "editor/SearchResultPage.h"
#include "text/Case.h"

using namespace varnolt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SearchResultPage page;
    try {
        page = ReadSearchResultPage(fuzz::AsText(data, size), "http://engine.test");
    } catch (const std::runtime_error&) {
        return 0; // no HTML page at all
    }
    for (std::size_t i = 0; i < page.results.size(); ++i) {
        const SearchResult& r = page.results[i];
        if (!StartsWithNoCase(r.url, "http://") && !StartsWithNoCase(r.url, "https://"))
            fuzz::Fail("a result URL is not an http(s) URL");
        if (r.number < 1 || r.number > kMaxResultNumber) fuzz::Fail("a result number is out of range");
        if (i > 0 && r.number != page.results[i - 1].number + 1 && r.number != kMaxResultNumber)
            fuzz::Fail("result numbers do not count up one by one");
    }
    if (page.total && (*page.total < 0 || *page.total > static_cast<double>(kMaxResultNumber)))
        fuzz::Fail("the total is out of range");
    if (page.shown && (*page.shown < 0 || *page.shown > kMaxResultNumber))
        fuzz::Fail("the shown count is out of range");
    return 0;
}
