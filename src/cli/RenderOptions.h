#pragma once

#include <CLI/CLI.hpp>

#include "CollectorOptions.h"
#include "model/DorvaneProject.h"

namespace varnolt::cli {

// The JavaScript rendering options of the commands that read live pages
// (crawl, verify, and local and ftp for their --verify step). Options not
// given keep the project's settings.
struct RenderOptions {
    OnOffFlag renderJs;
    long pages = 0; // 0: keep the project's
    long quietMs = 0;
    long timeoutSeconds = 0;
};

void AddRenderOptions(CLI::App* command, RenderOptions& options);
void ApplyRenderOptions(const RenderOptions& options, DorvaneProject& project);

} // namespace varnolt::cli
