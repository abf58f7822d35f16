#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/PageExtras.h"

namespace varnolt {

// The links a crawler follows on an HTML page, in page order: <a href>
// (except rel="nofollow"), <frame src> and <iframe src>, resolved against
// the page's <base href> or else pageURL, without fragments. Only http(s)
// URLs are given; mailto:, javascript: and the like are dropped, and so are
// relative links under a <base href> of another scheme. Image-map <area>
// links are not included. Duplicates are kept. Pages of any nesting depth
// and text length are read whole up to kMaxLinkPageBytes; a longer page
// gives the links of its first kMaxLinkPageBytes (the crawler fetches no
// page that long: its body limit is lower).
inline constexpr std::size_t kMaxLinkPageBytes = std::size_t{64} << 20;

std::vector<std::string> FindPageLinks(std::string_view html, const std::string& pageURL);

// The links, as FindPageLinks gives them, and from the same read of the page
// its extras: the language versions of <link rel="alternate" hreflang href>
// in its head (a link element in the body says nothing of the page) and
// the images of <img src> and the first candidate of <img srcset>. Both
// are resolved like the links (so only http(s) URLs, never data:), in page
// order without repeats, at most kMaxPageAlternates and kMaxPageImages.
// An hreflang is kept when it looks like a language code ("de", "en-GB",
// "zh-Hant-TW", "x-default"). Also from the head: the href of each
// <link rel="canonical">, resolved like the links, in page order (at most
// kMaxCanonicalLinks; the page decisions tell self, elsewhere and
// conflicts apart).
inline constexpr std::size_t kMaxCanonicalLinks = 16;
struct PageLinks {
    std::vector<std::string> links;
    PageExtras extras;
    std::vector<std::string> canonicals;
};
PageLinks ReadPageLinks(std::string_view html, const std::string& pageURL);

// The extras alone, for readers that do not follow links (files of a local
// folder, pages re-read by a synchronisation); a text without "<img" or
// "<link" is not parsed at all, so other kinds of files cost one scan.
PageExtras ReadPageExtras(std::string_view html, const std::string& pageURL);
// The extras and the canonical links of the head, the same way (the links
// are left empty).
PageLinks ReadPageExtrasAndCanonicals(std::string_view html, const std::string& pageURL);

// True when a rel attribute's token list holds token, letter case aside.
bool HasRelToken(std::string_view rel, std::string_view token);

// The URL of the first image candidate of a srcset attribute, as written.
std::string_view FirstSrcsetCandidate(std::string_view srcset);

} // namespace varnolt
