/*
 * Turns the project's stored XMLIncludeAlternates and XMLIncludeImages texts into yes-or-no
 * choices and back; empty or unrecognised text means the default.
 */
#include "generate/XmlExtrasChoice.h"

namespace varnolt {

bool AnyItemHasAlternates(const cvSiteMap& siteMap) {
    for (const auto& item : siteMap.All())
        if (item && item->HasExtras() && !item->Alternates().empty()) return true;
    return false;
}

bool IncludeAlternatesChoice(const DorvaneProject& project) {
    const std::string& stored = project.XMLIncludeAlternates();
    if (stored == "True") return true;
    if (stored == "False") return false;
    return AnyItemHasAlternates(project.SiteMap());
}

bool IncludeImagesChoice(const DorvaneProject& project) { return project.XMLIncludeImages() == "True"; }

void StoreIncludeAlternates(DorvaneProject& project, bool include) {
    // The default is derived from the current site map, so an empty stored value can mean a
    // different choice after the items change.
    const bool byDefault = AnyItemHasAlternates(project.SiteMap());
    project.SetXMLIncludeAlternates(include == byDefault ? std::string() : include ? "True" : "False");
}

void StoreIncludeImages(DorvaneProject& project, bool include) {
    project.SetXMLIncludeImages(include ? "True" : std::string());
}

} // namespace varnolt
