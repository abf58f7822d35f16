/*
 * Resolves and compares page links. JoinLink applies the program's joining rules to a link and its
 * page URL, and ResolveURL runs the result through NormalizeEscapes so equal addresses get one
 * spelling. Host checks lower-case GetHostName results, and BaseDomain cuts a URL to the part from
 * the label before its last dot. IsNoIndexPage and AreaLinks scan page text in place with
 * FindNoCase; AreaLinks keeps one ForwardFinder per marker so that results can be reused as its
 * tag positions move on.
 */
#include "text/UrlText.h"

#include "text/Case.h"
#include "text/FindNoCase.h"
#include "text/PageTags.h"
#include "text/TextUtil.h"

namespace varnolt {
namespace {

// 1-based position of the second "/" of a web scheme's "//": a base is
// never cut at or before it, so climbing stops at the site's root.
std::size_t SchemeSlashLimit(std::string_view base) {
    if (StartsWithNoCase(base, "http://")) return 7;
    if (StartsWithNoCase(base, "https://")) return 8;
    // Any other base uses 9, so no "/" at a 1-based position of 9 or less is cut.
    return 9;
}

// Scheme length of an http:// or https:// URL (any case), else 0.
std::size_t WebSchemeLength(std::string_view url) {
    if (StartsWithNoCase(url, "http://")) return 7;
    if (StartsWithNoCase(url, "https://")) return 8;
    return 0;
}

// First occurrence of a needle (lower case; found in any case) at or after
// a position, for callers whose
// positions only move forward: a result still ahead of the new position is
// reused, so repeated queries over one text stay linear in total.
class ForwardFinder {
public:
    ForwardFinder(std::string_view text, std::string_view needle) : text_(text), needle_(needle) {}
    std::size_t From(std::size_t from) {
        // The cached result is kept while from has not moved back and the result is not behind it;
        // a cached npos stays valid for any later from, since a later start can find nothing more.
        if (!valid_ || from < from_ || (result_ != std::string_view::npos && result_ < from)) {
            result_ = FindNoCase(text_, needle_, from);
            valid_ = true;
        }
        from_ = from;
        return result_;
    }

private:
    std::string_view text_;
    std::string_view needle_;
    std::size_t from_ = 0;
    std::size_t result_ = std::string_view::npos;
    bool valid_ = false;
};

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsUnreserved(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// The byte an escape at url[at] stands for, or -1 when url[at] starts none.
int EscapedByte(std::string_view url, std::size_t at) {
    // Both hex digits must lie inside the url: for "%4" at 0, 2 >= 2 gives -1.
    if (url[at] != '%' || at + 2 >= url.size()) return -1;
    const int high = HexValue(url[at + 1]);
    const int low = HexValue(url[at + 2]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

} // namespace

bool HasEscapesToNormalize(std::string_view url) {
    for (std::size_t at = url.find('%'); at != std::string_view::npos; at = url.find('%', at + 1)) {
        const int byte = EscapedByte(url, at);
        if (byte < 0) continue;
        // An escape of an unreserved character or one with a lower-case hex digit means the text
        // changes: "%41" and "%2f" do, "%2F" does not.
        if (IsUnreserved(byte) || (url[at + 1] >= 'a' && url[at + 1] <= 'f') ||
            (url[at + 2] >= 'a' && url[at + 2] <= 'f'))
            return true;
    }
    return false;
}

std::string NormalizeEscapes(std::string_view url) {
    static const char kHex[] = "0123456789ABCDEF";
    // Text with nothing to change is copied once, with no byte-by-byte rebuild.
    if (!HasEscapesToNormalize(url)) return std::string(url);
    std::string out;
    out.reserve(url.size());
    for (std::size_t i = 0; i < url.size(); ++i) {
        const int byte = url[i] == '%' ? EscapedByte(url, i) : -1;
        if (byte < 0) {
            out += url[i];
            continue;
        }
        // Unreserved bytes are written as themselves and others as "%" with upper-case hex: "%7e"
        // gives "~", "%2f" gives "%2F".
        if (IsUnreserved(byte)) {
            out += static_cast<char>(byte);
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
        // Skips the two hex digits just used.
        i += 2;
    }
    return out;
}

namespace {

// The program's joining rules, before escapes are normalised.
std::string JoinLink(std::string_view link, std::string_view base) {
    // 1. Absolute link.
    if (StartsWithNoCase(link, "http:") || StartsWithNoCase(link, "https:")) {
        return std::string(link);
    }
    // 2. Root-relative (also "//host" links, kept on the base's host).
    if (!link.empty() && link.front() == '/') {
        std::string_view head = base;
        const std::size_t slashes = base.find("//");
        if (slashes != std::string_view::npos) {
            const std::size_t hostEnd = base.find('/', slashes + 2);
            if (hostEnd != std::string_view::npos) head = base.substr(0, hostEnd);
        }
        return std::string(head) + std::string(link);
    }
    const std::size_t limit = SchemeSlashLimit(base);
    std::string b(base);
    std::string_view l = link;
    // 3. Relative path.
    if (l.find('/') != std::string_view::npos) {
        while (l.substr(0, 3) == "../") {
            const std::size_t q = InStrLast(b, "/", false);
            if (q > limit) {
                b.resize(q - 1);
                const std::size_t q2 = InStrLast(b, "/", false);
                if (q2 > limit) b.resize(q2);
            }
            l.remove_prefix(3);
        }
        if (l.empty() || l.front() != '#') {
            const std::size_t firstSlash = l.find('/');
            if (firstSlash != std::string_view::npos && firstSlash >= 1) {
                const std::size_t q = InStrLast(b, "/", false);
                if (q > limit) b.resize(q);
            }
            b = AddTrailingSlash(b);
        } else {
            // A link that starts with "#" after its "../" parts is joined with no "/" between.
            b = RemoveTrailingSlash(b);
        }
        return b + std::string(l);
    }
    // 4. Anything else is joined to the page's folder.
    const std::size_t q = InStrLast(b, "/", false);
    if (q > limit) {
        b.resize(q);
    } else {
        b += '/';
    }
    return b + std::string(l);
}

} // namespace

// Escapes are normalised after joining, so links that differ only in hex case or in escaped
// unreserved characters give one URL.
std::string ResolveURL(std::string_view link, std::string_view base) { return NormalizeEscapes(JoinLink(link, base)); }

bool HasUrlControls(std::string_view url) {
    for (const char c : url) {
        const auto b = static_cast<unsigned char>(c);
        // Bytes up to and including space, and DEL, count as controls; bytes from 0x80 up do not,
        // so UTF-8 text passes through.
        if (b <= 0x20 || b == 0x7F) return true;
    }
    return false;
}

std::string EncodeUrlControls(std::string_view url) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(url.size() + 8);
    for (const char c : url) {
        const auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b == 0x7F) {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

std::string BaseDomain(std::string_view url) {
    std::string_view text = url;
    std::size_t end;
    const std::size_t scheme = WebSchemeLength(url);
    if (scheme > 0) {
        end = url.find('/', scheme);
        if (end == std::string_view::npos) { // scheme and host only
            text = url.substr(scheme);
            end = text.size();
        }
    } else {
        end = url.find('/');
        // A text with neither a web scheme nor a "/" comes back whole.
        if (end == std::string_view::npos) return std::string(url);
    }
    const std::size_t s = text.substr(0, end).rfind('.');
    // A host with no dot gives text back whole, which is the full url when the url has a path.
    if (s == std::string_view::npos) return std::string(text);
    const std::size_t t = text.substr(0, s).find_last_of("/\\.");
    const std::size_t from = t == std::string_view::npos ? 0 : t + 1;
    return std::string(text.substr(from, end - from));
}

namespace {

std::string WithoutWww(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, 4, "www.") == 0) {
            i += 4;
        } else {
            out.push_back(text[i++]);
        }
    }
    return out;
}

} // namespace

bool IsSameSite(std::string_view url, std::string_view pageURL) {
    const std::string a = LowerCase(GetHostName(url));
    const std::string b = LowerCase(GetHostName(pageURL));
    // Equal hosts skip the two copies WithoutWww makes.
    if (a == b) return true;
    return WithoutWww(a) == WithoutWww(b);
}

bool IsSameHost(std::string_view url, std::string_view pageURL) {
    return LowerCase(GetHostName(url)) == LowerCase(GetHostName(pageURL));
}

bool IsNoIndexPage(std::string_view pageText) {
    // The head text is GetTextBetween(pageText, "<head", "</head", false),
    // searched in place.
    const std::size_t start = FindNoCase(pageText, "<head");
    if (start == std::string_view::npos) return false;
    const std::size_t from = start + 5;
    const std::size_t end = FindNoCase(pageText, "</head", from);
    if (end == std::string_view::npos) return false;
    const std::size_t at = FindNoCase(pageText.substr(from, end - from), "noindex");
    // at >= 1 leaves out a "noindex" at the very start of the head text, right after "<head".
    return at != std::string_view::npos && at >= 1;
}

std::vector<std::string> AreaLinks(std::string_view pageText) {
    std::vector<std::string> links;
    const std::string_view lv = pageText;
    ForwardFinder nextArea(lv, "<area"), nextGt(lv, ">"), nextHrefQuote(lv, "href=\""), nextHref(lv, "href="),
        nextQuote(lv, "\""), nextSpace(lv, " ");
    std::size_t pos = nextArea.From(0);
    while (pos != std::string_view::npos) {
        const std::size_t gt = nextGt.From(pos);
        if (gt == std::string_view::npos) break;
        // The tag text is [pos, gt). The link is the first href="..." value;
        // failing that href= up to a space; failing that href= to the end.
        std::string_view link;
        const std::size_t hq = nextHrefQuote.From(pos);
        // hq + 6 <= gt keeps the quoted value inside this tag; 6 is the length of "href=\"".
        if (hq != std::string_view::npos && hq + 6 <= gt) {
            const std::size_t q = nextQuote.From(hq + 6);
            if (q != std::string_view::npos && q < gt) link = pageText.substr(hq + 6, q - hq - 6);
        }
        if (link.empty()) {
            const std::size_t h = nextHref.From(pos);
            if (h != std::string_view::npos && h + 5 <= gt) {
                const std::size_t sp = nextSpace.From(h + 5);
                if (sp != std::string_view::npos && sp < gt) {
                    link = pageText.substr(h + 5, sp - h - 5);
                }
                // An unquoted href with no space before ">" runs to the tag end: <area
                // href=x.html> gives "x.html".
                if (link.empty()) link = pageText.substr(h + 5, gt - h - 5);
            }
        }
        // Empty links and those longer than kMaxAreaLinkBytes are dropped.
        if (!link.empty() && link.size() <= kMaxAreaLinkBytes) links.emplace_back(link);
        // Searching from pos + 1 also finds an "<area" inside the current tag's text.
        pos = nextArea.From(pos + 1);
    }
    return links;
}

} // namespace varnolt
