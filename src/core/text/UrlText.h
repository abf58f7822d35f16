#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace varnolt {

// The absolute URL of `link` found on the page at `base`, by the program's
// own joining rules (used for image-map links), with its percent-escapes in
// the one form NormalizeEscapes gives.
std::string ResolveURL(std::string_view link, std::string_view base);

// One spelling for URLs that differ only in percent-encoding (RFC 3986
// section 6.2.2): an escaped unreserved character (letter, digit, "-", ".",
// "_", "~") is decoded, every other escape gets upper-case hex digits.
// A "%" not followed by two hex digits stays as written.
std::string NormalizeEscapes(std::string_view url);
// True when url holds an escape that NormalizeEscapes would change.
bool HasEscapesToNormalize(std::string_view url);

// True when the URL holds a control character (a byte below 0x20, or DEL)
// or a space.
bool HasUrlControls(std::string_view url);
// The URL with each control character and space percent-encoded ("%0A",
// "%20"), so that one URL is always one line of a text sitemap and one
// token of any list. Other bytes stay as written.
std::string EncodeUrlControls(std::string_view url);

// The domain a crawl is started with: the last two labels of an http:// or
// https:// URL's host (scheme in any letter case).
std::string BaseDomain(std::string_view url);

// Same-site rule for URLs the crawler queued: hosts equal in lower case, or
// equal once every "www." is removed from both.
bool IsSameSite(std::string_view url, std::string_view pageURL);

// Image-map rule: hosts equal in lower case, without the "www." allowance.
bool IsSameHost(std::string_view url, std::string_view pageURL);

// True when "noindex" (any case) occurs in the page's head text at its
// second character or later.
bool IsNoIndexPage(std::string_view pageText);

// The href of every "<area" tag of the page, in page order, as written.
// Links longer than kMaxAreaLinkBytes are passed over: no crawl admits URLs
// that long, and a hostile page of unclosed tags could otherwise make the
// result grow with the square of the page size.
inline constexpr std::size_t kMaxAreaLinkBytes = 4096;
std::vector<std::string> AreaLinks(std::string_view pageText);

} // namespace varnolt
