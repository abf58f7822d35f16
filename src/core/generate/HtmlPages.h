#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnolt {

// Number of pages for `rows` rows at `perPage` a page: rows / perPage + 1, so
// rows that fill the pages exactly are followed by a page without rows.
std::int32_t HtmlPageCount(std::int64_t rows, std::int32_t perPage);

// The items-per-page setting as a number; throws GenerateError when it is not
// a whole number from 1 up.
std::int32_t HtmlItemsPerPage(std::string_view setting);

// Path of page k: in the master's file name every "." + ext (any case)
// becomes "-k." + ext, then every "-1." becomes "."; the folder is kept.
// Page 1 of ".../Sitemap.html" is the master itself, page 2 Sitemap-2.html.
std::string HtmlPagePath(std::string_view masterPath, std::string_view ext, std::int32_t k);

// The href that reaches a page from its neighbours on the web server: the
// page's file name, percent-encoded where a relative URL needs it and
// escaped for a double-quoted attribute.
std::string HtmlPageLink(std::string_view pagePath);

// The navigation text of page k of n: empty for a single page; otherwise a
// link to page 1, the numbered links of k's range, and a link to page n, one
// a line, each line ended by CR LF. link(m) gives page m's href.
template <class LinkFn>
std::string HtmlPageNavLinks(std::int32_t k, std::int32_t n, LinkFn link);

// First and last numbered page around page k of n (last < first when none).
void HtmlNavRange(std::int32_t k, std::int32_t n, std::int32_t* first, std::int32_t* last);

template <class LinkFn>
std::string HtmlPageNavLinks(std::int32_t k, std::int32_t n, LinkFn link) {
    if (n <= 1) return {};
    std::string nav = "<a href=\"" + link(1) + "\">[Page 1...] </a>\r\n";
    std::int32_t first = 0, last = -1;
    HtmlNavRange(k, n, &first, &last);
    for (std::int32_t m = first; m <= last; ++m)
        nav += "<a href=\"" + link(m) + "\"> " + std::to_string(m) + "</a>\r\n";
    nav += "<a href=\"" + link(n) + "\"> [...Page " + std::to_string(n) + "]</a>\r\n";
    return nav;
}

} // namespace varnolt
