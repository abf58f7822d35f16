#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/Wildcard.h"

namespace varnolt {

// Lower-cased extension of a URL: the text after its last ".", "/" or "\",
// cut at the first "?"; empty when none of the three occurs.
std::string URLExtension(std::string_view url);

// The ten default-document names, in their fixed order.
const std::vector<std::string>& DefaultDocumentNames();

// The URL without its last segment when that segment is a default document
// ("index.html" ...), so it ends with "/"; otherwise unchanged.
std::string RemoveDefaultDocument(std::string_view url);

// Maximum URL length from the collector's text; nullopt when not a number.
std::optional<long> ParseMaxURLLength(std::string_view text);

// The working lists of one run, built once from the project's texts.
class AdmissionRules {
public:
    AdmissionRules(std::string_view ignoreURLs, std::string_view validExtensions);

    const std::vector<std::string>& IgnoreList() const { return ignore_; }
    const std::vector<std::string>& ExtensionList() const { return extensions_; }

    // The first ignore entry matching the URL, or nullptr.
    const std::string* MatchingIgnore(std::string_view url) const;
    bool IsIgnored(std::string_view url) const { return MatchingIgnore(url) != nullptr; }

    // The first extension entry matching URLExtension(url), or nullptr.
    const std::string* MatchingExtension(std::string_view url) const;
    bool HasValidExtension(std::string_view url) const { return MatchingExtension(url) != nullptr; }

    // Live-site form: also admits a URL ending with "/" or whose last
    // segment holds no ".".
    bool HasValidLiveExtension(std::string_view url) const;

    static bool PassesLength(std::string_view url, long maxLength);

    // The folder collectors' order: ignore rule, extension rule, default
    // document removed from *url, then the length rule on the result.
    enum class FolderVerdict { Ignored, Refused, Admitted };
    FolderVerdict CheckFolderURL(std::string* url, long maxLength) const;

private:
    std::vector<std::string> ignore_;
    std::vector<std::string> extensions_;
    std::vector<WildcardPattern> ignorePatterns_;    // compiled ignore_
    std::vector<WildcardPattern> extensionPatterns_; // compiled extensions_
};

} // namespace varnolt
