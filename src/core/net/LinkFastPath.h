#pragma once

#include <string>
#include <string_view>

namespace varnolt {

// A base URL read once, so the common link forms can be resolved against it
// by plain string work instead of through libcurl's URL API. Only bases of
// a plain form are usable: "http" or "https" in lower case, a lower-case
// host name or dotted IPv4 address, an optional port, a path without dot
// segments; its query and fragment, if any, are passed over.
struct FastBase {
    bool usable = false;
    std::string origin; // "http://host:port", as written
    std::string dir;    // the path up to and including its last "/"
};

FastBase ReadFastBase(std::string_view base);

// Resolves a link already cleaned of blanks and with its scheme checked
// against base when the link has a plain form: an absolute http(s) URL, a
// root-relative path or a relative path, of letters, digits and the
// punctuation URLs use unescaped, with an optional query, and a fragment
// that is dropped. Gives the same text the URL API would; false when the
// link is of another form and the URL API has to resolve it.
bool FastResolve(const FastBase& base, std::string_view link, std::string& out);

// The length of "http://authority" or "https://authority" at the start of
// url when scheme and authority have the plain form above (lower-case
// scheme and host name or IPv4 address, optional port), else 0.
std::size_t PlainOriginLength(std::string_view url);
// True for the characters plain paths and queries are made of (letters,
// digits and "-._~!$&'()*+,;=@/").
bool IsPlainChar(char c);

} // namespace varnolt
