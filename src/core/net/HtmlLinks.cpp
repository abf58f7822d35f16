#include "net/HtmlLinks.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>

#include "net/UrlParts.h"
#include "text/Utf8.h"

namespace varnolt {

namespace {

struct ContextDeleter {
    void operator()(htmlParserCtxt* c) const { htmlFreeParserCtxt(c); }
};

struct DocDeleter {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

// True when a rel attribute's token list holds "nofollow" (any case).
bool HasNoFollow(const char* rel) {
    const std::size_t size = std::strlen(rel);
    std::size_t i = 0;
    while (i < size) {
        while (i < size && std::isspace(static_cast<unsigned char>(rel[i]))) ++i;
        const std::size_t start = i;
        while (i < size && !std::isspace(static_cast<unsigned char>(rel[i]))) ++i;
        if (i - start == 8 && strncasecmp(rel + start, "nofollow", 8) == 0) return true;
    }
    return false;
}

// What the start-tag callback collects, in page order.
struct LinkScan {
    std::vector<std::string> raw;
    std::optional<std::string> baseHref;
};

// The value of an attribute in libxml2's name/value list; an attribute
// written without a value gives "", one that is missing nullptr.
const char* AttributeOf(const xmlChar** attributes, const char* name) {
    if (!attributes) return nullptr;
    for (const xmlChar** a = attributes; a[0]; a += 2) {
        if (std::strcmp(reinterpret_cast<const char*>(a[0]), name) == 0)
            return a[1] ? reinterpret_cast<const char*>(a[1]) : "";
    }
    return nullptr;
}

// Element and attribute names reach the callback in lower case.
void OnStartTag(void* context, const xmlChar* tag, const xmlChar** attributes) {
    auto& scan = *static_cast<LinkScan*>(context);
    const char* name = reinterpret_cast<const char*>(tag);
    if (std::strcmp(name, "a") == 0) {
        const char* href = AttributeOf(attributes, "href");
        if (!href) return;
        const char* rel = AttributeOf(attributes, "rel");
        if (!(rel && HasNoFollow(rel))) scan.raw.emplace_back(href);
    } else if (std::strcmp(name, "frame") == 0 || std::strcmp(name, "iframe") == 0) {
        if (const char* src = AttributeOf(attributes, "src")) scan.raw.emplace_back(src);
    } else if (std::strcmp(name, "base") == 0 && !scan.baseHref) {
        if (const char* href = AttributeOf(attributes, "href")) scan.baseHref = href;
    }
}

} // namespace

void PrepareHtmlParser() {
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

std::vector<std::string> FindPageLinks(std::string_view html, const std::string& pageURL) {
    PrepareHtmlParser();

    std::vector<std::string> links;
    if (html.empty()) return links;
    html = html.substr(0, kMaxLinkPageBytes);
    std::string withoutNuls;
    html = NulsReplaced(html, withoutNuls);

    // The parser reports start tags only: no tree is built and no text is
    // kept, so neither deep nesting nor long text runs, comments or
    // attribute values end the scan early. XML_PARSE_HUGE lifts the
    // parser's remaining built-in size limits; the page itself is held to
    // kMaxLinkPageBytes.
    std::unique_ptr<htmlParserCtxt, ContextDeleter> context(htmlNewParserCtxt());
    if (!context) return links;
    htmlSAXHandler handler;
    std::memset(&handler, 0, sizeof handler);
    handler.startElement = OnStartTag;
    handler.initialized = 1;
    std::memcpy(context->sax, &handler, sizeof handler);
    LinkScan scan;
    context->userData = &scan;
    const int options =
        HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET | XML_PARSE_HUGE;
    std::unique_ptr<xmlDoc, DocDeleter> doc(htmlCtxtReadMemory(
        context.get(), html.data(), static_cast<int>(html.size()), pageURL.c_str(), "UTF-8", options));

    // A <base href> of another scheme (ftp:, data:, javascript: ...) takes
    // the page's relative links with it, off the web: only links with their
    // own http(s) scheme stay, as in a browser.
    std::string base = pageURL;
    if (scan.baseHref) {
        if (auto b = ResolveLink(pageURL, *scan.baseHref))
            base = *b;
        else if (HasOtherScheme(*scan.baseHref))
            base = *scan.baseHref;
    }
    LinkResolver resolver(std::move(base));
    links.reserve(scan.raw.size());
    for (const std::string& link : scan.raw) {
        if (auto url = resolver.Resolve(link)) links.push_back(std::move(*url));
    }
    return links;
}

} // namespace varnolt
