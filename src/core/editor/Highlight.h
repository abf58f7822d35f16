#pragma once

#include "editor/HighlightPass.h"
#include "model/cvSiteMap.h"

namespace varnolt {

// The Find Problems rules of the editor. These are the editor's own tests;
// the collectors' report counts missing tags by rules of their own.
enum class HighlightRule {
    Errors404,           // Title has "the page cannot", or both "404" and "error"
    MissingTitles,       // Title blank, or has "untitled"
    MissingKeywords,     // Keywords blank
    MissingDescriptions, // Description blank
    GoogleIgnored,       // URL has "&id=" or "?id="
    OtherHosts,          // host differs from the first item's host
    NotIndexed,          // not found in Google's index at the last check
};

// Marks the records that match `rule` (letter case ignored in the text
// tests, "blank" meaning empty once spaces are removed at both ends) and
// writes the status text with the count, its share and the rule's summary.
HighlightResult Highlight(const cvSiteMap& siteMap, HighlightRule rule);

} // namespace varnolt
