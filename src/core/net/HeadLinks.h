#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace varnolt {

// One <link> element of a page's head.
struct HeadLink {
    std::string rel;      // the rel attribute as written
    std::string href;     // resolved to an absolute http(s) URL; empty when it names none
    std::string hreflang; // as written
};

// The <link> elements of the page's head, in page order, their href
// resolved against the head's <base href> or else pageURL (without
// fragment, escapes normalised as ResolveLink gives them). Reading ends
// where the body begins, written or implied by the first element or text
// that belongs there: a link element in the body says nothing about the
// page. At most kMaxHeadLinks are given.
inline constexpr std::size_t kMaxHeadLinks = 4096;
std::vector<HeadLink> ReadHeadLinks(std::string_view html, const std::string& pageURL);

// True when a rel (or other token list) value holds token, letter case
// aside.
bool HasRelToken(std::string_view rel, std::string_view token);

} // namespace varnolt
