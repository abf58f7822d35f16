/*
 * Builds a site map item from a fetched page's text (URL, tags, character count, alternates and
 * images), hands it to the site map's duplicate check, marks the project changed and returns it.
 */
#include "editor/RefreshTags.h"

#include "collect/CollectionRun.h"
#include "net/HtmlLinks.h"
#include "text/PageTags.h"

namespace varnolt {

cvSiteMapItem RefreshTagsFromPage(DorvaneProject& project, const std::string& url, std::string_view pageText) {
    cvSiteMapItem candidate;
    candidate.SetURL(url);
    candidate.SetDescription(GetMetaDescription(pageText));
    candidate.SetKeywords(GetMetaKeywords(pageText));
    candidate.SetTitle(GetTitleTag(pageText));
    candidate.SetPageSize(CharacterCount(pageText));
    PageExtras extras = ReadPageExtras(pageText, url);
    candidate.SetAlternates(std::move(extras.alternates));
    candidate.SetImages(std::move(extras.images));
    project.SiteMap().CheckDuplicate(candidate, false, true);
    project.SetDirty(true);
    return candidate;
}

} // namespace varnolt
