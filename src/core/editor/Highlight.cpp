/*
 * Highlight chooses a rule's test, runs it over every record with RunHighlightPass, and then
 * writes the status from the count, its share and the unmarked count. The text tests lower a field
 * into one buffer shared by the whole pass, so each lowered view is valid only until the next
 * lowering.
 */
#include "editor/Highlight.h"

#include <string>
#include <string_view>

#include "editor/NoCaseSearch.h"
#include "text/PageTags.h"

namespace varnolt {
namespace {

constexpr auto npos = std::string_view::npos;

// Only spaces count as blank; a tab or line break makes the text non-blank.
bool IsBlank(std::string_view text) { return text.find_first_not_of(' ') == npos; }

// One buffer per pass for the lowered texts.
struct Lowered {
    std::string buffer;
    // The view points into buffer and is overwritten by the next call.
    std::string_view operator()(std::string_view text) { return LowerAsciiInto(text, buffer); }
};

bool Looks404(std::string_view title, Lowered& lower) {
    const std::string_view t = lower(title);
    if (t.find("the page cannot") != npos) return true;
    // Both words are needed: "Error 404" is marked, while "404 Not Found" is not.
    return t.find("404") != npos && t.find("error") != npos;
}

bool TitleMissing(std::string_view title, Lowered& lower) {
    return IsBlank(title) || lower(title).find("untitled") != npos;
}

// "&id=" or "?id=" anywhere in the URL.
bool GoogleIgnores(std::string_view url, Lowered& lower) {
    const std::string_view u = lower(url);
    // The search starts at index 1, so u[at - 1] always exists. "page?id=3" is marked, while
    // "grid=2" is not because 'r' comes before "id=".
    for (std::size_t at = u.find("id=", 1); at != npos; at = u.find("id=", at + 1)) {
        if (u[at - 1] == '&' || u[at - 1] == '?') return true;
    }
    return false;
}

// The status text of each rule: %n marked records, %1 their share in
// percent, %2 the records not marked.
TextId StatusTextOf(HighlightRule rule) {
    switch (rule) {
    case HighlightRule::Errors404:
        return VARNOLT_TR_N("EditorStatus", "%n item(s) (%1%) highlighted that may be HTTP 404 Errors.  %2 items are "
                                            "not as of last site scan.");
    case HighlightRule::MissingTitles:
        return VARNOLT_TR_N("EditorStatus", "%n item(s) (%1%) highlighted that do not have HTML <title> tags.  %2 "
                                            "items had valid titles on last site scan.");
    case HighlightRule::MissingKeywords:
        return VARNOLT_TR_N("EditorStatus", "%n item(s) (%1%) highlighted that do not have Meta Keywords.  %2 items "
                                            "had meta keywords on last site scan.");
    case HighlightRule::MissingDescriptions:
        return VARNOLT_TR_N("EditorStatus", "%n item(s) (%1%) highlighted that do not have Meta Descriptions.  %2 "
                                            "items had valid descriptions on last site scan.");
    case HighlightRule::GoogleIgnored:
        return VARNOLT_TR_N("EditorStatus",
                            "%n item(s) (%1%) highlighted that may ignored by Google due to their URL.");
    case HighlightRule::OtherHosts:
        return VARNOLT_TR_N("EditorStatus", "%n item(s) (%1%) highlighted that do not match domain name with your "
                                            "initial site definition.  A sitemap should only contain URLS for one "
                                            "subdomain.");
    case HighlightRule::NotIndexed:
        return VARNOLT_TR_N("EditorStatus", "%n item(s) (%1%) highlighted that are unindexed on Google.  %2 items are "
                                            "known to be indexed.");
    }
    // A value outside the enum gets an empty text.
    return {};
}

HighlightResult Evaluate(const cvSiteMap& siteMap, HighlightRule rule) {
    Lowered lower;
    switch (rule) {
    case HighlightRule::Errors404:
        return RunHighlightPass(siteMap, [&](const cvSiteMapItem& i) { return Looks404(i.Title(), lower); });
    case HighlightRule::MissingTitles:
        return RunHighlightPass(siteMap, [&](const cvSiteMapItem& i) { return TitleMissing(i.Title(), lower); });
    case HighlightRule::MissingKeywords:
        return RunHighlightPass(siteMap, [](const cvSiteMapItem& i) { return IsBlank(i.Keywords()); });
    case HighlightRule::MissingDescriptions:
        return RunHighlightPass(siteMap, [](const cvSiteMapItem& i) { return IsBlank(i.Description()); });
    case HighlightRule::GoogleIgnored:
        return RunHighlightPass(siteMap, [&](const cvSiteMapItem& i) { return GoogleIgnores(i.URL(), lower); });
    case HighlightRule::OtherHosts: {
        const SiteMapItemPtr first = siteMap.Items(1);
        // The first host is computed once per pass. With no first item it is empty, so every item
        // whose host is not empty is marked.
        const std::string firstHost = first ? GetHostName(first->URL()) : std::string();
        return RunHighlightPass(siteMap, [&](const cvSiteMapItem& i) { return GetHostNameView(i.URL()) != firstHost; });
    }
    case HighlightRule::NotIndexed:
        return RunHighlightPass(siteMap, [](const cvSiteMapItem& i) { return !i.OnGoogle(); });
    }
    // A rule value outside the enum marks nothing.
    return RunHighlightPass(siteMap, [](const cvSiteMapItem&) { return false; });
}

} // namespace

HighlightResult Highlight(const cvSiteMap& siteMap, HighlightRule rule) {
    HighlightResult result = Evaluate(siteMap, rule);
    const std::int32_t records = static_cast<std::int32_t>(result.marks.size());
    // The unmarked count is passed for %2 to every rule.
    result.statusText = MatchShareText(StatusTextOf(rule), result.count, records, records - result.count);
    return result;
}

} // namespace varnolt
