#pragma once

#include <memory>
#include <string>

#include "model/DorvaneProject.h"

namespace varnolt::test {

// Adds an item with the given URL and title to the site map and returns it.
inline SiteMapItemPtr AddItem(cvSiteMap& siteMap, std::string url, std::string title = "A page") {
    auto item = cvSiteMapItem::New();
    item->SetURL(std::move(url));
    item->SetTitle(std::move(title));
    siteMap.Add(item);
    return item;
}

} // namespace varnolt::test
