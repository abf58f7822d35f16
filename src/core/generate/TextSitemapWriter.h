#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "generate/GeneratedFiles.h"
#include "model/cvSiteMap.h"

namespace varnolt {

// Writes every item's URL exactly as stored, in site map order, each followed
// by CR LF, and nothing else; an existing file is replaced. The bytes are the
// model's own (UTF-8). onProgress, when set, is called every 100 items.
// Throws GenerateError; lines written before a failure stay.
GeneratedFiles WriteTextSitemap(const cvSiteMap& siteMap, const std::string& path,
                                const std::function<void(std::int32_t)>& onProgress = {});

} // namespace varnolt
