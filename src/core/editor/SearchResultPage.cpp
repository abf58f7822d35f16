/*
 * Parses a search result page with libxml2's forgiving HTML parser and pulls out the result links
 * with their numbers, the reported total, the shown range and the no-match phrase. The tree is
 * walked depth-first through NextNode. Each class "g" element becomes one result through
 * ResultLink, and results are numbered from the enclosing list's start attribute through
 * ListStart. The page's whole text is then lowered once and scanned by FindTotal and FindShown.
 * Both read digits through ReadCount, so no number goes past kMaxResultNumber.
 */
#include "editor/SearchResultPage.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <memory>
#include <stdexcept>

#include "net/HtmlLinks.h"
#include "net/UrlParts.h"
#include "text/Case.h"
#include "text/UserTextError.h"
#include "text/Utf8.h"
#include "text/XmlLibrary.h"

namespace varnolt {

namespace {

// Lets unique_ptr free the parsed document on every path out of the reader, the throw included.
struct DocDeleter {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

// Element names are compared without letter case, so "H3" and "h3" both match.
bool NameIs(const xmlNode* n, const char* name) {
    return n->type == XML_ELEMENT_NODE && n->name &&
           xmlStrcasecmp(n->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

std::optional<std::string> Attribute(const xmlNode* n, const char* name) {
    xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));
    if (!v) return std::nullopt;
    std::string out(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return out;
}

// Splits the class attribute at whitespace and compares whole tokens: "g x" has class "g", but
// "gx" does not.
bool HasClass(const xmlNode* n, std::string_view wanted) {
    const auto classes = Attribute(n, "class");
    if (!classes) return false;
    std::size_t i = 0;
    while (i < classes->size()) {
        while (i < classes->size() && std::isspace(static_cast<unsigned char>((*classes)[i]))) ++i;
        const std::size_t start = i;
        while (i < classes->size() && !std::isspace(static_cast<unsigned char>((*classes)[i]))) ++i;
        if (std::string_view(*classes).substr(start, i - start) == wanted) return true;
    }
    return false;
}

// The next node of a depth-first walk in document order; `below` false
// skips the children of `node`.
xmlNode* NextNode(xmlNode* node, bool below, const xmlNode* root = nullptr) {
    if (below && node->children) return node->children;
    while (node && node != root && !node->next) node = node->parent;
    if (!node || node == root) return nullptr;
    return node->next;
}

// The first element below `root` (in document order) for which `match` holds.
template <typename Match>
xmlNode* FindBelow(xmlNode* root, Match match) {
    // The walk begins at root's first child, so root itself is never a match.
    for (xmlNode* n = root->children ? root->children : nullptr; n; n = NextNode(n, true, root)) {
        if (n->type == XML_ELEMENT_NODE && match(n)) return n;
    }
    return nullptr;
}

std::optional<std::string> ResultLink(xmlNode* result) {
    xmlNode* heading = FindBelow(result, [](const xmlNode* n) { return NameIs(n, "h3") && HasClass(n, "r"); });
    // Without a class "r" heading, the link is looked for anywhere in the result.
    xmlNode* scope = heading ? heading : result;
    xmlNode* anchor = FindBelow(scope, [](const xmlNode* n) { return NameIs(n, "a") && Attribute(n, "href"); });
    if (!anchor) return std::nullopt;
    return Attribute(anchor, "href");
}

// The number written in decimal digits (commas between them allowed when
// `commas`) from text[i]; *end is where it stops. Held to kMaxResultNumber;
// nullopt when no digit is there.
std::optional<std::int64_t> ReadCount(std::string_view text, std::size_t i, bool commas, std::size_t* end = nullptr) {
    std::int64_t value = 0;
    bool any = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            any = true;
            // The test keeps value * 10 + digit within the cap before it is computed; once the
            // value is at the cap, each further digit leaves it there.
            value = value > (kMaxResultNumber - (c - '0')) / 10 ? kMaxResultNumber : value * 10 + (c - '0');
        } else if (!(commas && c == ',' && any)) {
            break;
        }
    }
    if (end) *end = i;
    if (!any) return std::nullopt;
    return value;
}

std::int64_t ListStart(const xmlNode* result) {
    for (const xmlNode* n = result->parent; n; n = n->parent) {
        if (!NameIs(n, "ol")) continue;
        const auto start = Attribute(n, "start");
        if (!start) return 1;
        std::size_t at = 0;
        while (at < start->size() && std::isspace(static_cast<unsigned char>((*start)[at]))) ++at;
        // A start of "0", a negative start or one without digits gives 1; " 101" gives 101.
        return std::max<std::int64_t>(1, ReadCount(*start, at, false).value_or(1));
    }
    return 1;
}

bool IsSpaceAt(std::string_view text, std::size_t i, std::size_t* width) {
    if (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
        *width = 1;
        return true;
    }
    // U+00A0, the non-breaking space result counts are often written with.
    if (i + 1 < text.size() && text[i] == '\xC2' && text[i + 1] == '\xA0') {
        *width = 2;
        return true;
    }
    return false;
}

std::size_t SkipSpaces(std::string_view text, std::size_t i) {
    std::size_t width = 0;
    while (IsSpaceAt(text, i, &width)) i += width;
    return i;
}

// "of about 1,234" or "about 1,234 results" in the page's (lower-cased) text.
std::optional<double> FindTotal(std::string_view lower) {
    // Each search resumes one byte after the last hit, so every occurrence is tried until one
    // qualifies.
    for (std::size_t at = lower.find("about"); at != std::string::npos; at = lower.find("about", at + 1)) {
        std::size_t i = 0;
        const auto count = ReadCount(lower, SkipSpaces(lower, at + 5), true, &i);
        if (!count) continue;
        const std::size_t before = at >= 3 ? at - 3 : 0;
        // "of" must end one byte before "about", as in "of about 1,234".
        const bool ofAbout = at >= 3 && lower.compare(before, 2, "of") == 0;
        // Comparing six bytes against "result" accepts both "result" and "results".
        const bool results = lower.compare(SkipSpaces(lower, i), 6, "result") == 0;
        if (ofAbout || results) return static_cast<double>(*count);
    }
    return std::nullopt;
}

// "results 101 - 200" (a hyphen or an en dash between): how many results the
// page says it shows.
std::optional<std::int64_t> FindShown(std::string_view lower) {
    for (std::size_t at = lower.find("results"); at != std::string::npos; at = lower.find("results", at + 1)) {
        std::size_t i = 0;
        const auto first = ReadCount(lower, SkipSpaces(lower, at + 7), true, &i);
        if (!first) continue;
        i = SkipSpaces(lower, i);
        // The separator is either a hyphen or the three UTF-8 bytes of an en dash; anything else
        // moves on to the next "results".
        if (lower.compare(i, 1, "-") == 0)
            i += 1;
        else if (lower.compare(i, 3, "\xE2\x80\x93") == 0)
            i += 3;
        else
            continue;
        const auto last = ReadCount(lower, SkipSpaces(lower, i), true);
        if (!last) continue;
        // Each end is held to the largest result number, and so is the range.
        return std::clamp<std::int64_t>(*last - *first + 1, 0, kMaxResultNumber);
    }
    return std::nullopt;
}

std::string NodeText(xmlNode* node) {
    xmlChar* content = xmlNodeGetContent(node);
    if (!content) return {};
    std::string text(reinterpret_cast<const char*>(content));
    xmlFree(content);
    return text;
}

bool IsAbsoluteHttp(const std::string& link) {
    return StartsWithNoCase(link, "http://") || StartsWithNoCase(link, "https://");
}

} // namespace

SearchResultPage ReadSearchResultPage(std::string_view html, const std::string& engineBase) {
    EnsureXmlLibrary();
    html = html.substr(0, kMaxLinkPageBytes);
    std::string withoutNuls;
    // html may now view withoutNuls, which therefore stays alive until parsing is done.
    html = NulsReplaced(html, withoutNuls);
    // No cap on nesting depth or text length: a result after a deep block or
    // a long text is a result all the same.
    const int options =
        HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET | XML_PARSE_HUGE;
    std::unique_ptr<xmlDoc, DocDeleter> doc;
    // Empty input is not handed to the parser; with no document, the root check below throws.
    if (!html.empty()) {
        // The length is clamped to INT_MAX because htmlReadMemory takes an int size.
        doc.reset(htmlReadMemory(html.data(), static_cast<int>(std::min<std::size_t>(html.size(), INT_MAX)),
                                 engineBase.c_str(), "UTF-8", options));
    }
    xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!root) throw UserTextError(VARNOLT_TR("IndexCheck", "The search engine's answer is not a result page."));

    SearchResultPage page;
    std::int64_t next = 0;
    for (xmlNode* n = root; n;) {
        if (n->type == XML_ELEMENT_NODE && HasClass(n, "g")) {
            if (auto link = ResultLink(n)) {
                // Links that are already absolute http or https links are kept. Others are
                // resolved against engineBase, and a link that cannot be resolved yields no result
                // and uses up no number.
                std::optional<std::string> url = IsAbsoluteHttp(*link) ? link : ResolveLink(engineBase, *link);
                if (url) {
                    // Only the first result's list sets the start; later results count on from it,
                    // wherever they sit.
                    if (page.results.empty()) next = ListStart(n);
                    page.results.push_back({std::move(*url), std::min(next++, kMaxResultNumber)});
                }
            }
            // A result's children are skipped, so a class "g" element nested inside it is not
            // counted a second time.
            n = NextNode(n, false);
            continue;
        }
        n = NextNode(n, true);
    }
    // The text of every node is lowered once and serves all three phrase searches.
    const std::string text = AsciiLower(NodeText(root));
    page.total = FindTotal(text);
    page.shown = FindShown(text);
    page.noMatch = text.find("did not match any documents") != std::string::npos;
    return page;
}

} // namespace varnolt
