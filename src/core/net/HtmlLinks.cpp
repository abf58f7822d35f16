#include "net/HtmlLinks.h"

#include <libxml/HTMLparser.h>
#include <libxml/dict.h>
#include <libxml/parser.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_set>

#include "net/UrlParts.h"
#include "text/FindNoCase.h"
#include "text/Utf8.h"

namespace varnolt {

namespace {

struct ContextDeleter {
    void operator()(htmlParserCtxt* c) const { htmlFreeParserCtxt(c); }
};

struct DocDeleter {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

// A language tag's form (letters, digits and "-" or "_" between them, at
// most 35 characters): enough to keep the page's own text out of the
// sitemap, not a check against the registry of languages.
bool LooksLikeLanguage(std::string_view lang) {
    if (lang.empty() || lang.size() > 35) return false;
    bool lastWasSeparator = true;
    for (char c : lang) {
        const bool separator = c == '-' || c == '_';
        if (separator ? lastWasSeparator : !std::isalnum(static_cast<unsigned char>(c))) return false;
        lastWasSeparator = separator;
    }
    return !lastWasSeparator;
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// What the start-tag callback collects, in page order.
struct LinkScan {
    std::vector<std::string> raw;
    std::optional<std::string> baseHref;
    bool wantExtras = false;
    // Language alternates count in the head only; the parser reports the
    // body's start also where the page leaves it implied.
    bool inBody = false;
    std::vector<LanguageAlternate> alternates; // href unresolved
    std::vector<std::string> images;           // unresolved
    std::vector<std::string> canonicals;       // unresolved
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
        if (!(rel && HasRelToken(rel, "nofollow"))) scan.raw.emplace_back(href);
    } else if (std::strcmp(name, "frame") == 0 || std::strcmp(name, "iframe") == 0) {
        if (const char* src = AttributeOf(attributes, "src")) scan.raw.emplace_back(src);
    } else if (std::strcmp(name, "base") == 0 && !scan.baseHref) {
        if (const char* href = AttributeOf(attributes, "href")) scan.baseHref = href;
    } else if (!scan.wantExtras) {
        return;
    } else if (std::strcmp(name, "img") == 0) {
        // Raw candidates are bounded too: a page of a million tags must not
        // hold them all before the repeats are dropped.
        if (scan.images.size() >= 4 * kMaxPageImages) return;
        if (const char* src = AttributeOf(attributes, "src")) scan.images.emplace_back(TrimBlanks(src));
        if (const char* srcset = AttributeOf(attributes, "srcset"))
            scan.images.emplace_back(FirstSrcsetCandidate(srcset));
    } else if (std::strcmp(name, "body") == 0) {
        scan.inBody = true;
    } else if (std::strcmp(name, "link") == 0) {
        if (scan.inBody) return;
        const char* rel = AttributeOf(attributes, "rel");
        const char* href = AttributeOf(attributes, "href");
        if (rel && href && HasRelToken(rel, "canonical") && scan.canonicals.size() < kMaxCanonicalLinks)
            scan.canonicals.emplace_back(href);
        if (scan.alternates.size() >= 4 * kMaxPageAlternates) return;
        const char* lang = AttributeOf(attributes, "hreflang");
        if (!rel || !lang || !href || !HasRelToken(rel, "alternate")) return;
        const std::string_view code = TrimBlanks(lang);
        if (LooksLikeLanguage(code)) scan.alternates.push_back({std::string(code), href});
    }
}

PageLinks ReadPage(std::string_view html, const std::string& pageURL, bool wantExtras);

// A parser context keeps the element and attribute names it met in its own
// dictionary; past this many it is made anew, so pages full of made-up names
// cannot grow it without bound.
constexpr int kMaxParserNames = 20000;

// The calling thread's parser context, reused page after page (making one
// costs a dozen allocations and a fresh dictionary; each read resets it).
// Null when none can be made.
htmlParserCtxt* ThreadParserContext() {
    thread_local std::unique_ptr<htmlParserCtxt, ContextDeleter> context;
    if (context && xmlDictSize(context->dict) > kMaxParserNames) context.reset();
    if (!context) {
        context.reset(htmlNewParserCtxt());
        if (!context) return nullptr;
        htmlSAXHandler handler;
        std::memset(&handler, 0, sizeof handler);
        handler.startElement = OnStartTag;
        handler.initialized = 1;
        std::memcpy(context->sax, &handler, sizeof handler);
    }
    return context.get();
}

} // namespace

bool HasRelToken(std::string_view rel, std::string_view token) {
    std::size_t i = 0;
    while (i < rel.size()) {
        while (i < rel.size() && std::isspace(static_cast<unsigned char>(rel[i]))) ++i;
        const std::size_t start = i;
        while (i < rel.size() && !std::isspace(static_cast<unsigned char>(rel[i]))) ++i;
        if (i - start == token.size() && strncasecmp(rel.data() + start, token.data(), token.size()) == 0) return true;
    }
    return false;
}

void PrepareHtmlParser() {
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

std::string_view FirstSrcsetCandidate(std::string_view srcset) {
    // Candidates are "url [descriptor]" separated by commas; a URL is a run
    // without blanks whose trailing commas are not part of it.
    std::size_t i = 0;
    while (i < srcset.size() && (std::isspace(static_cast<unsigned char>(srcset[i])) || srcset[i] == ',')) ++i;
    std::size_t end = i;
    while (end < srcset.size() && !std::isspace(static_cast<unsigned char>(srcset[end]))) ++end;
    std::string_view url = srcset.substr(i, end - i);
    while (!url.empty() && url.back() == ',') url.remove_suffix(1);
    return url;
}

std::vector<std::string> FindPageLinks(std::string_view html, const std::string& pageURL) {
    return ReadPage(html, pageURL, false).links;
}

PageLinks ReadPageLinks(std::string_view html, const std::string& pageURL) { return ReadPage(html, pageURL, true); }

PageExtras ReadPageExtras(std::string_view html, const std::string& pageURL) {
    return ReadPageExtrasAndCanonicals(html, pageURL).extras;
}

PageLinks ReadPageExtrasAndCanonicals(std::string_view html, const std::string& pageURL) {
    if (FindNoCase(html, "<img") == std::string_view::npos && FindNoCase(html, "<link") == std::string_view::npos)
        return {};
    PageLinks page = ReadPage(html, pageURL, true);
    page.links.clear();
    return page;
}

namespace {

PageLinks ReadPage(std::string_view html, const std::string& pageURL, bool wantExtras) {
    PrepareHtmlParser();

    PageLinks page;
    std::vector<std::string>& links = page.links;
    if (html.empty()) return page;
    html = html.substr(0, kMaxLinkPageBytes);
    std::string withoutNuls;
    html = NulsReplaced(html, withoutNuls);

    // The parser reports start tags only: no tree is built and no text is
    // kept, so neither deep nesting nor long text runs, comments or
    // attribute values end the scan early. XML_PARSE_HUGE lifts the
    // parser's remaining built-in size limits; the page itself is held to
    // kMaxLinkPageBytes.
    htmlParserCtxt* context = ThreadParserContext();
    if (!context) return page;
    LinkScan scan;
    scan.wantExtras = wantExtras;
    context->userData = &scan;
    const int options =
        HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET | XML_PARSE_HUGE;
    std::unique_ptr<xmlDoc, DocDeleter> doc(
        htmlCtxtReadMemory(context, html.data(), static_cast<int>(html.size()), pageURL.c_str(), "UTF-8", options));
    // Nothing of this page may be reached through the context later.
    context->userData = nullptr;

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
    if (!wantExtras) return page;

    std::unordered_set<std::string> seen;
    for (const std::string& image : scan.images) {
        if (page.extras.images.size() >= kMaxPageImages) break;
        if (image.empty()) continue;
        if (auto url = resolver.Resolve(image); url && seen.insert(*url).second)
            page.extras.images.push_back(std::move(*url));
    }
    seen.clear();
    for (LanguageAlternate& alternate : scan.alternates) {
        if (page.extras.alternates.size() >= kMaxPageAlternates) break;
        auto url = resolver.Resolve(alternate.href);
        if (!url || !seen.insert(alternate.hreflang + ' ' + *url).second) continue;
        page.extras.alternates.push_back({std::move(alternate.hreflang), std::move(*url)});
    }
    for (const std::string& canonical : scan.canonicals) {
        if (auto url = resolver.Resolve(canonical)) page.canonicals.push_back(std::move(*url));
    }
    return page;
}

} // namespace

} // namespace varnolt
