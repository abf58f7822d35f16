/*
 * Decides which URLs a collector admits. AdmissionRules splits the project's ignore text into one
 * pattern per line and its extension text at ";". It compiles each entry into a WildcardPattern
 * once, then reports for any URL the first entry that matches. Free helpers take a URL's
 * extension, strip a trailing default-document name and parse the maximum-length setting.
 * CheckFolderURL chains the ignore rule, the extension rule, default-document removal and the
 * length rule in that fixed order.
 */
#include "collect/AdmissionRules.h"

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "text/Case.h"
#include "text/TextUtil.h"
#include "text/Utf8.h"

namespace varnolt {

std::string URLExtension(std::string_view url) {
    const std::size_t p = url.find_last_of("./\\");
    if (p == std::string_view::npos) return {};
    std::string_view ext = url.substr(p + 1);
    const std::size_t q = ext.find('?');
    if (q != std::string_view::npos) ext = ext.substr(0, q);
    return LowerCase(ext);
}

const std::vector<std::string>& DefaultDocumentNames() {
    static const std::vector<std::string> names{"default.asp",   "index.asp",  "default.htm", "index.htm",
                                                "default.html",  "index.html", "default.php", "index.php",
                                                "default.shtml", "index.shtml"};
    return names;
}

std::string RemoveDefaultDocument(std::string_view url) {
    const std::size_t slash = url.rfind('/');
    if (slash == std::string_view::npos) return std::string(url);
    const std::string_view last = url.substr(slash + 1);
    for (const std::string& name : DefaultDocumentNames()) {
        if (EqualsNoCase(last, name)) return std::string(url.substr(0, slash + 1));
    }
    return std::string(url);
}

// After trimming, only an optional sign followed by digits is accepted. "+80" gives 80, "-5" gives
// -5, and "12a", "" or "+" give nullopt. errno is cleared first so that only an overflow from this
// strtol call, reported as ERANGE, leads to nullopt.
std::optional<long> ParseMaxURLLength(std::string_view text) {
    const std::string trimmed = TrimSpaces(text);
    if (trimmed.empty()) return std::nullopt;
    std::size_t i = 0;
    if (trimmed[0] == '+' || trimmed[0] == '-') i = 1;
    if (i == trimmed.size()) return std::nullopt;
    for (std::size_t k = i; k < trimmed.size(); ++k) {
        if (trimmed[k] < '0' || trimmed[k] > '9') return std::nullopt;
    }
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(trimmed.c_str(), &end, 10);
    if (errno == ERANGE) return std::nullopt;
    return value;
}

namespace {

// Entries are trimmed and blank ones dropped, so empty lines or ";;" add nothing.
void AddEntry(std::vector<std::string>& list, std::string_view raw) {
    std::string entry = TrimSpaces(raw);
    if (!entry.empty()) list.push_back(std::move(entry));
}

} // namespace

AdmissionRules::AdmissionRules(std::string_view ignoreURLs, std::string_view validExtensions) {
    // Ignore patterns stand one per line. Lines end at CR LF; a lone CR or
    // LF ends a line as well, since a URL can never hold one and text from
    // an editor on this desktop may use bare LF.
    std::size_t start = 0;
    // The loop runs one step past the end so that the last line is added even without a line
    // break. A CR LF pair leaves an empty piece between the two characters, which AddEntry drops:
    // "a", CR, LF, "b" gives a and b.
    for (std::size_t i = 0; i <= ignoreURLs.size(); ++i) {
        if (i == ignoreURLs.size() || ignoreURLs[i] == '\r' || ignoreURLs[i] == '\n') {
            AddEntry(ignore_, ignoreURLs.substr(start, i - start));
            start = i + 1;
        }
    }
    start = 0;
    // For example, "htm; html;;php" gives htm, html and php.
    for (std::size_t i = 0; i <= validExtensions.size(); ++i) {
        if (i == validExtensions.size() || validExtensions[i] == ';') {
            AddEntry(extensions_, validExtensions.substr(start, i - start));
            start = i + 1;
        }
    }
    // The compiled patterns are built in the same order as their lists, so index i in a pattern
    // vector belongs to entry i. The returned pointers point into ignore_ and extensions_, which
    // stay valid as long as this object.
    ignorePatterns_.reserve(ignore_.size());
    for (const std::string& entry : ignore_) ignorePatterns_.emplace_back(entry);
    extensionPatterns_.reserve(extensions_.size());
    for (const std::string& entry : extensions_) extensionPatterns_.emplace_back(entry);
}

// RulesOut skips a pattern cheaply. The URL is prepared lazily, at most once, and only if some
// pattern is not ruled out. The first match in list order wins.
const std::string* AdmissionRules::MatchingIgnore(std::string_view url) const {
    std::optional<std::vector<char32_t>> text;
    for (std::size_t i = 0; i < ignorePatterns_.size(); ++i) {
        if (ignorePatterns_[i].RulesOut(url)) continue;
        if (!text) text = WildcardPattern::Prepare(url);
        if (ignorePatterns_[i].MatchesPrepared(*text)) return &ignore_[i];
    }
    return nullptr;
}

const std::string* AdmissionRules::MatchingExtension(std::string_view url) const {
    // Only the extension is matched, prepared once for all entries. For page.HTML, the entry
    // "htm*" matches the prepared "html".
    const std::vector<char32_t> text = WildcardPattern::Prepare(URLExtension(url));
    for (std::size_t i = 0; i < extensionPatterns_.size(); ++i) {
        if (extensionPatterns_[i].MatchesPrepared(text)) return &extensions_[i];
    }
    return nullptr;
}

bool AdmissionRules::HasValidLiveExtension(std::string_view url) const {
    if (HasValidExtension(url)) return true;
    if (!url.empty() && url.back() == '/') return true;
    const std::size_t slash = url.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? url : url.substr(slash + 1);
    return last.find('.') == std::string_view::npos;
}

// The ignore rule sees the URL as given. The extension is tested before the default document is
// removed, so /docs/index.html still needs html listed. *url is rewritten to /docs/ even when the
// verdict is Refused, and the length is measured on that shortened URL.
AdmissionRules::FolderVerdict AdmissionRules::CheckFolderURL(std::string* url, long maxLength) const {
    if (IsIgnored(*url)) return FolderVerdict::Ignored;
    const bool validExtension = HasValidExtension(*url);
    *url = RemoveDefaultDocument(*url);
    if (!validExtension || !PassesLength(*url, maxLength)) return FolderVerdict::Refused;
    return FolderVerdict::Admitted;
}

// Bytes of the form 10xxxxxx are UTF-8 continuation bytes. "café" is 5 bytes but counts as 4, so
// it passes a limit of 4.
bool AdmissionRules::PassesLength(std::string_view url, long maxLength) {
    // Length in characters: UTF-8 continuation bytes do not count.
    long length = 0;
    for (const char c : url) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++length;
    }
    return length <= maxLength;
}

} // namespace varnolt
