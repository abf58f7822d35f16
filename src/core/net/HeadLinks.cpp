/*
 * Collects the link elements of an HTML page's head with libxml2's HTML SAX parser, without
 * building a tree for use. ReadHeadLinks installs OnStartTag as the only callback and gives it a
 * HeadScan. The scan gathers raw rel, href and hreflang values and the first base href, and stops
 * the parser at the first body or frameset start tag. After parsing, each href is resolved against
 * the base, itself resolved against the page URL, and the links are returned in page order.
 */
#include "net/HeadLinks.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>

#include <cstring>
#include <memory>
#include <optional>

#include "net/HtmlLinks.h"
#include "net/UrlParts.h"
#include "text/Case.h"

namespace varnolt {

namespace {

// Frees the libxml context and document when their unique_ptrs go out of scope, early returns
// included.
struct ContextDeleter {
    void operator()(htmlParserCtxt* c) const { htmlFreeParserCtxt(c); }
};

struct DocDeleter {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

struct RawLink {
    std::string rel;
    std::string href;
    std::string hreflang;
};

// The state shared between ReadHeadLinks and OnStartTag through the parser's user data; context is
// kept so the callback can stop the parser.
struct HeadScan {
    htmlParserCtxtPtr context = nullptr;
    std::vector<RawLink> links;
    std::optional<std::string> baseHref;
};

// libxml gives attributes as a null-ended array of name, value pairs. An attribute without a value
// gives "", so it stays distinct from an absent one (nullptr).
const char* AttributeOf(const xmlChar** attributes, const char* name) {
    if (!attributes) return nullptr;
    for (const xmlChar** a = attributes; a[0]; a += 2) {
        if (std::strcmp(reinterpret_cast<const char*>(a[0]), name) == 0)
            return a[1] ? reinterpret_cast<const char*>(a[1]) : "";
    }
    return nullptr;
}

// Element names reach the callback in lower case; the parser reports the
// body it implies (for text or a body element in the head) as a start tag.
void OnStartTag(void* context, const xmlChar* tag, const xmlChar** attributes) {
    auto& scan = *static_cast<HeadScan*>(context);
    const char* name = reinterpret_cast<const char*>(tag);
    if (std::strcmp(name, "body") == 0 || std::strcmp(name, "frameset") == 0) {
        xmlStopParser(scan.context);
    } else if (std::strcmp(name, "link") == 0) {
        // Links past the cap are dropped, but parsing goes on, so a later base element still
        // counts.
        if (scan.links.size() >= kMaxHeadLinks) return;
        const char* rel = AttributeOf(attributes, "rel");
        const char* href = AttributeOf(attributes, "href");
        const char* hreflang = AttributeOf(attributes, "hreflang");
        scan.links.push_back({rel ? rel : "", href ? href : "", hreflang ? hreflang : ""});
    } else if (std::strcmp(name, "base") == 0 && !scan.baseHref) {
        if (const char* href = AttributeOf(attributes, "href")) scan.baseHref = href;
    }
}

} // namespace

// Tokens are split on HTML whitespace and compared case aside: "Alternate  stylesheet" holds
// "alternate". An empty token never matches because only non-empty pieces are compared.
bool HasRelToken(std::string_view rel, std::string_view token) {
    std::size_t i = 0;
    while (i < rel.size()) {
        while (i < rel.size() &&
               (rel[i] == ' ' || rel[i] == '\t' || rel[i] == '\n' || rel[i] == '\r' || rel[i] == '\f'))
            ++i;
        const std::size_t start = i;
        while (i < rel.size() &&
               !(rel[i] == ' ' || rel[i] == '\t' || rel[i] == '\n' || rel[i] == '\r' || rel[i] == '\f'))
            ++i;
        if (i > start && EqualsNoCase(rel.substr(start, i - start), token)) return true;
    }
    return false;
}

std::vector<HeadLink> ReadHeadLinks(std::string_view html, const std::string& pageURL) {
    PrepareHtmlParser();
    std::vector<HeadLink> result;
    if (html.empty()) return result;
    // The input is capped at kMaxLinkPageBytes; substr keeps shorter text whole.
    html = html.substr(0, kMaxLinkPageBytes);

    std::unique_ptr<htmlParserCtxt, ContextDeleter> context(htmlNewParserCtxt());
    if (!context) return result;
    htmlSAXHandler handler;
    // Zeroing leaves every other callback null, so only start tags are reported.
    std::memset(&handler, 0, sizeof handler);
    handler.startElement = OnStartTag;
    handler.initialized = 1;
    std::memcpy(context->sax, &handler, sizeof handler);
    HeadScan scan;
    scan.context = context.get();
    // The parser passes userData to each callback as its context argument, which is how OnStartTag
    // reaches the scan.
    context->userData = &scan;
    // Options recover from broken markup, silence errors and warnings, and forbid network access.
    const int options =
        HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET | XML_PARSE_HUGE;
    std::unique_ptr<xmlDoc, DocDeleter> doc(htmlCtxtReadMemory(
        context.get(), html.data(), static_cast<int>(html.size()), pageURL.c_str(), "UTF-8", options));

    std::string base = pageURL;
    if (scan.baseHref) {
        // A base href that cannot be resolved leaves the page URL as the base.
        if (auto b = ResolveLink(pageURL, *scan.baseHref)) base = *b;
    }
    LinkResolver resolver(std::move(base));
    result.reserve(scan.links.size());
    for (RawLink& link : scan.links) {
        std::string href;
        // An empty or unresolvable href gives an empty string, but the entry is kept, so rel
        // values stay in page order.
        if (!link.href.empty()) href = resolver.Resolve(link.href).value_or(std::string());
        result.push_back({std::move(link.rel), std::move(href), std::move(link.hreflang)});
    }
    return result;
}

} // namespace varnolt
