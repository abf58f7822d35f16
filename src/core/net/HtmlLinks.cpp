#include "net/HtmlLinks.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

#include "net/UrlParts.h"

namespace varnolt {

namespace {

struct DocDeleter {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

bool NameIs(const xmlNode* n, const char* name) {
    return n->name && xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

std::optional<std::string> Attribute(const xmlNode* n, const char* name) {
    xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));
    if (!v) return std::nullopt;
    std::string out(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return out;
}

// True when a rel attribute's token list holds "nofollow" (any case).
bool HasNoFollow(const std::string& rel) {
    std::size_t i = 0;
    while (i < rel.size()) {
        while (i < rel.size() && std::isspace(static_cast<unsigned char>(rel[i]))) ++i;
        std::size_t start = i;
        while (i < rel.size() && !std::isspace(static_cast<unsigned char>(rel[i]))) ++i;
        std::string token = rel.substr(start, i - start);
        for (char& c : token) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (token == "nofollow") return true;
    }
    return false;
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
    const int options = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET;
    std::unique_ptr<xmlDoc, DocDeleter> doc(htmlReadMemory(
        html.data(), static_cast<int>(std::min<std::size_t>(html.size(), INT32_MAX)), pageURL.c_str(),
        "UTF-8", options));
    if (!doc) return links;

    std::vector<std::string> raw;
    std::optional<std::string> baseHref;
    // Depth-first walk in document order without recursion.
    xmlNode* node = xmlDocGetRootElement(doc.get());
    while (node) {
        if (node->type == XML_ELEMENT_NODE) {
            if (NameIs(node, "a")) {
                auto href = Attribute(node, "href");
                auto rel = Attribute(node, "rel");
                if (href && !(rel && HasNoFollow(*rel))) raw.push_back(*href);
            } else if (NameIs(node, "frame") || NameIs(node, "iframe")) {
                if (auto src = Attribute(node, "src")) raw.push_back(*src);
            } else if (NameIs(node, "base") && !baseHref) {
                baseHref = Attribute(node, "href");
            }
            if (node->children) {
                node = node->children;
                continue;
            }
        }
        while (node && !node->next) node = node->parent;
        if (node) node = node->next;
    }

    std::string base = pageURL;
    if (baseHref) {
        if (auto b = ResolveLink(pageURL, *baseHref)) base = *b;
    }
    LinkResolver resolver(std::move(base));
    for (const std::string& link : raw) {
        if (auto url = resolver.Resolve(link)) links.push_back(std::move(*url));
    }
    return links;
}

} // namespace varnolt
