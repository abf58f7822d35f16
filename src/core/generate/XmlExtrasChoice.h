#pragma once

#include <string>

#include "model/DorvaneProject.h"

namespace varnolt {

// Whether the XML sitemap takes the pages' language alternates and images,
// from the project's XMLIncludeAlternates and XMLIncludeImages: "True" or
// "False" as stored; empty means alternates when any item has them, and no
// images.
bool AnyItemHasAlternates(const cvSiteMap& siteMap);
bool IncludeAlternatesChoice(const DorvaneProject& project);
bool IncludeImagesChoice(const DorvaneProject& project);

// Stores a choice, as empty text when it equals the default, so a project
// whose owner keeps the defaults is saved as before.
void StoreIncludeAlternates(DorvaneProject& project, bool include);
void StoreIncludeImages(DorvaneProject& project, bool include);

} // namespace varnolt
