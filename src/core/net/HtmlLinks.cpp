#include "net/HtmlLinks.h"

#include <cctype>
#include <deque>
#include <optional>
#include <strings.h>
#include <unordered_set>

#include "net/HtmlStartTags.h"
#include "net/UrlParts.h"
#include "text/FindNoCase.h"
#include "text/Utf8.h"

namespace varnolt {

namespace {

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

// What the page's start tags give, in page order.
struct LinkScan {
    // Views into the page, or into decoded for values with character
    // references (a deque keeps its strings in place as it grows).
    std::vector<std::string_view> raw;
    std::deque<std::string> decoded;
    std::optional<std::string> baseHref;
    std::vector<LanguageAlternate> alternates; // href unresolved
    std::vector<std::string> images;           // unresolved
    std::vector<std::string> canonicals;       // unresolved
};

// An attribute's value with its character references read; the text as
// written (no copy) when it holds none.
std::string_view ValueOf(const HtmlAttribute& attribute, std::string& storage) {
    if (attribute.value.find('&') == std::string_view::npos) return attribute.value;
    storage.clear();
    AppendDecodedAttributeValue(storage, attribute.value);
    return storage;
}

std::string DecodedValue(const HtmlAttribute& attribute) { return DecodeAttributeValue(attribute.value); }

void AddLink(const HtmlAttribute& attribute, LinkScan& scan) {
    if (attribute.value.find('&') == std::string_view::npos) {
        scan.raw.push_back(attribute.value);
    } else {
        scan.decoded.push_back(DecodedValue(attribute));
        scan.raw.push_back(scan.decoded.back());
    }
}

void OnStartTag(const HtmlStartTags& tag, bool wantExtras, LinkScan& scan) {
    std::string storage;
    if (tag.Is("a")) {
        const HtmlAttribute* href = tag.Find("href");
        if (!href) return;
        const HtmlAttribute* rel = tag.Find("rel");
        if (!(rel && HasRelToken(ValueOf(*rel, storage), "nofollow"))) AddLink(*href, scan);
    } else if (tag.Is("frame") || tag.Is("iframe")) {
        if (const HtmlAttribute* src = tag.Find("src")) AddLink(*src, scan);
    } else if (tag.Is("base")) {
        if (scan.baseHref) return;
        if (const HtmlAttribute* href = tag.Find("href")) scan.baseHref = DecodedValue(*href);
    } else if (!wantExtras) {
        return;
    } else if (tag.Is("img")) {
        // Raw candidates are bounded too: a page of a million tags must not
        // hold them all before the repeats are dropped.
        if (scan.images.size() >= 4 * kMaxPageImages) return;
        if (const HtmlAttribute* src = tag.Find("src")) scan.images.emplace_back(TrimBlanks(ValueOf(*src, storage)));
        if (const HtmlAttribute* srcset = tag.Find("srcset"))
            scan.images.emplace_back(FirstSrcsetCandidate(ValueOf(*srcset, storage)));
    } else if (tag.Is("link")) {
        // A link element in the body says nothing of the page.
        if (!tag.InHead()) return;
        const HtmlAttribute* rel = tag.Find("rel");
        const HtmlAttribute* href = tag.Find("href");
        if (!rel || !href) return;
        const std::string relValue(ValueOf(*rel, storage));
        if (HasRelToken(relValue, "canonical") && scan.canonicals.size() < kMaxCanonicalLinks)
            scan.canonicals.push_back(DecodedValue(*href));
        if (scan.alternates.size() >= 4 * kMaxPageAlternates) return;
        const HtmlAttribute* lang = tag.Find("hreflang");
        if (!lang || !HasRelToken(relValue, "alternate")) return;
        const std::string_view code = TrimBlanks(ValueOf(*lang, storage));
        if (LooksLikeLanguage(code)) scan.alternates.push_back({std::string(code), DecodedValue(*href)});
    }
}

PageLinks ReadPage(std::string_view html, const std::string& pageURL, bool wantExtras);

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
    PageLinks page;
    std::vector<std::string>& links = page.links;
    if (html.empty()) return page;
    html = html.substr(0, kMaxLinkPageBytes);
    std::string withoutNuls;
    html = NulsReplaced(html, withoutNuls);

    // Only start tags are read: no tree is built and no text is kept, so
    // neither deep nesting nor long text runs, comments or attribute values
    // end the scan early.
    LinkScan scan;
    HtmlStartTags tags(html);
    while (tags.Next()) OnStartTag(tags, wantExtras, scan);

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
    for (const std::string_view link : scan.raw) {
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
