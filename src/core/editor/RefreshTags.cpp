#include "editor/RefreshTags.h"

#include "collect/CollectionRun.h"
#include "text/PageTags.h"

namespace varnolt {

cvSiteMapItem RefreshTagsFromPage(DorvaneProject& project, const std::string& url, std::string_view pageText) {
    cvSiteMapItem candidate;
    candidate.SetURL(url);
    candidate.SetDescription(GetMetaDescription(pageText));
    candidate.SetKeywords(GetMetaKeywords(pageText));
    candidate.SetTitle(GetTitleTag(pageText));
    candidate.SetPageSize(CharacterCount(pageText));
    project.SiteMap().CheckDuplicate(candidate, false, true);
    project.SetDirty(true);
    return candidate;
}

} // namespace varnolt
