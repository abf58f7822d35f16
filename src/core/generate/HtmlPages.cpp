/*
 * Computes the pieces of a paged HTML sitemap: how many pages the rows need, the items-per-page
 * setting as a number, each page's path and relative link, and which numbered links surround a
 * page in the navigation.
 */
#include "generate/HtmlPages.h"

#include <algorithm>
#include <charconv>

#include "generate/GenerateError.h"
#include "generate/OutputPaths.h"

namespace varnolt {

std::int32_t HtmlPageCount(std::int64_t rows, std::int32_t perPage) {
    // An exact multiple still adds a page: 20 rows at 10 a page give 3 pages, and 0 rows give 1.
    return static_cast<std::int32_t>(rows / perPage + 1);
}

std::int32_t HtmlItemsPerPage(std::string_view setting) {
    std::int32_t value = 0;
    // from_chars must consume the whole setting, so " 5", "5x", "+5" and out-of-range numbers are
    // refused, as is any value below 1.
    const auto [end, ec] = std::from_chars(setting.data(), setting.data() + setting.size(), value);
    if (ec != std::errc() || end != setting.data() + setting.size() || value < 1)
        throw GenerateError(Words(
            VARNOLT_TR("Generate", "The number of items per page \"%1\" is not a whole number from 1 up."), setting));
    return value;
}

std::string HtmlPagePath(std::string_view masterPath, std::string_view ext, std::int32_t k) {
    std::string dotExt = ".";
    dotExt += ext;
    std::string numbered = "-";
    numbered += std::to_string(k);
    numbered += dotExt;
    std::string path = OutputFolder(masterPath);
    // For page 1 "Sitemap.html" first becomes "Sitemap-1.html", then "-1." turns back into ".";
    // for page 2 it becomes "Sitemap-2.html".
    path += ReplaceAll(ReplaceAllNoCase(OutputFileName(masterPath), dotExt, numbered), "-1.", ".");
    return path;
}

std::string HtmlPageLink(std::string_view pagePath) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    // Only the file name is used, so links are relative to the folder that holds every page.
    for (unsigned char c : OutputFileName(pagePath)) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          std::string_view("-._~!$&'()*+,;=@").find(static_cast<char>(c)) != std::string_view::npos;
        // "&" and "'" are valid in the URL but written as HTML references so the double-quoted
        // attribute stays well formed; characters outside the kept set become %XX, a space giving
        // %20.
        if (c == '&') {
            encoded += "&amp;"; // written out in full: the name is not HTML
        } else if (c == '\'') {
            encoded += "&#39;";
        } else if (keep) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0xF];
        }
    }
    return encoded;
}

void HtmlNavRange(std::int32_t k, std::int32_t n, std::int32_t* first, std::int32_t* last) {
    // Up to 10 pages, every page between the first and last links is listed. Beyond that up to
    // three pages on each side of k are shown, kept within 2..n-1: for 20 pages, k=1 gives 2..4,
    // k=10 gives 7..13 and k=19 gives 16..19.
    if (n <= 10) {
        *first = 2;
        *last = n - 1;
    } else if (k <= 3) {
        *first = 2;
        *last = k + 3;
    } else if (k <= n - 4) {
        *first = std::max(2, k - 3);
        *last = k + 3;
    } else {
        *first = k - 3;
        *last = n - 1;
    }
}

} // namespace varnolt
