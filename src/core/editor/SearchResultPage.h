#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnolt {

// One result of a web search result page.
struct SearchResult {
    std::string url;         // as the page links it (relative links made absolute)
    std::int64_t number = 0; // position in the whole result list, from 1
};

// Result numbers and totals are held to this: no engine counts further,
// and a page cannot make the numbers overflow or run a check for ever.
inline constexpr std::int64_t kMaxResultNumber = 1'000'000'000'000'000;

struct SearchResultPage {
    std::vector<SearchResult> results; // in page order
    std::optional<double> total;       // the approximate result count the page reports
    // How many results the page says it shows ("Results 101 - 200": 100).
    std::optional<std::int64_t> shown;
    // The page says the search found nothing ("did not match any documents").
    bool noMatch = false;
};

// Reads one result page of the classic web search layout:
//
//   <p id="resultStats">Results <b>101</b> - <b>200</b> of about <b>1,234</b></p>
//   <ol start="101">
//     <li class="g"><h3 class="r"><a href="http://www.example.com/a.html">A</a></h3>...</li>
//
// Each element of class "g" is one result: the link of its "h3" of class
// "r", or else its first link. Results are numbered from the "start" of the
// list holding the first one (1 when there is none). The total is the
// number after "about" in "of about N" or "About N results" (any case,
// thousands separated by commas). Relative links are resolved against
// `engineBase` ("http://www.google.com"). Numbers are read without
// exceptions and held to kMaxResultNumber. The page is read as the crawler
// reads pages: of any nesting depth and text length up to kMaxLinkPageBytes,
// NUL bytes taken as U+FFFD. Throws std::runtime_error when the text is no
// HTML page at all.
SearchResultPage ReadSearchResultPage(std::string_view html, const std::string& engineBase);

} // namespace varnolt
