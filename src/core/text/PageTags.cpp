#include "text/PageTags.h"

#include <algorithm>

#include "text/Case.h"
#include "text/FindNoCase.h"
#include "text/TextUtil.h"

namespace varnolt {
namespace {

// Cuts text to kMaxTagTextBytes, never inside a UTF-8 sequence.
std::string Bounded(std::string text) {
    if (text.size() <= kMaxTagTextBytes) return text;
    std::size_t cut = kMaxTagTextBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
    return text;
}

// Content of the first "<meta ...>" tag whose text holds `word` (lower
// case; found in any case). The page is searched in place. The scan is linear: the next ">" and the next `word` are
// found once and reused while the "<meta" starts move forward, so a page full of unclosed or nested tags cannot make it
// quadratic.
std::string MetaContent(std::string_view html, std::string_view word) {
    std::size_t pos = FindNoCase(html, "<meta");
    std::size_t gt = std::string_view::npos;
    std::size_t wordAt = std::string_view::npos;
    bool gtValid = false, wordValid = false;
    while (pos != std::string_view::npos) {
        if (!gtValid || gt <= pos) {
            gt = html.find('>', pos + 1);
            gtValid = true;
        }
        if (gt == std::string_view::npos) return {}; // no later "<meta" can close either
        if (!wordValid || (wordAt != std::string_view::npos && wordAt < pos)) {
            wordAt = FindNoCase(html, word, pos);
            wordValid = true;
        }
        if (wordAt != std::string_view::npos && wordAt + word.size() <= gt) {
            std::string tag(html.substr(pos, gt - pos));
            std::string flat;
            flat.reserve(tag.size());
            for (std::size_t i = 0; i < tag.size(); ++i) {
                const char c = tag[i];
                if (c == '\r' && i + 1 < tag.size() && tag[i + 1] == '\n') {
                    flat.push_back(' ');
                    ++i;
                } else if (c == '\r' || c == '\n' || c == '\t') {
                    flat.push_back(' ');
                } else {
                    flat.push_back(c);
                }
            }
            return Bounded(GetTextBetween(flat, "content=\"", "\"", false));
        }
        pos = FindNoCase(html, "<meta", pos + 1);
    }
    return {};
}

} // namespace

std::string GetTitleTag(std::string_view html) {
    // GetTextBetween(html, "<title>", "</title>", false), without a
    // lower-cased copy of the page.
    const std::size_t start = FindNoCase(html, "<title>");
    if (start == std::string_view::npos) return {};
    const std::size_t from = start + 7;
    const std::size_t end = FindNoCase(html, "</title>", from);
    if (end == std::string_view::npos) return {};
    const std::string_view title = html.substr(from, end - from);
    std::string out;
    out.reserve(std::min(title.size(), kMaxTagTextBytes + 1));
    for (const char c : title) {
        if (c != '\t' && c != '\n' && c != '\r') out.push_back(c);
    }
    return Bounded(std::move(out));
}

std::string GetMetaKeywords(std::string_view html) { return MetaContent(html, "keywords"); }

std::string GetMetaDescription(std::string_view html) { return MetaContent(html, "description"); }

std::string_view GetHostNameView(std::string_view url) {
    std::size_t schemeLength = 0;
    if (StartsWithNoCase(url, "http://")) {
        schemeLength = 7;
    } else if (StartsWithNoCase(url, "https://")) {
        schemeLength = 8;
    } else {
        // Without a web scheme the first "/" has no "/" before it, so the
        // text comes back as it is.
        return url;
    }
    const std::size_t slash = url.find('/', schemeLength);
    if (slash == std::string_view::npos) return url.substr(schemeLength);
    return url.substr(schemeLength, slash - schemeLength);
}

std::string GetHostName(std::string_view url) { return std::string(GetHostNameView(url)); }

} // namespace varnolt
