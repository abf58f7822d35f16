#pragma once

#include "NginxServer.h"
#include "TestPaths.h"

namespace varnolt::test {

// nginx options for the single-page application of tests/data/render/spa:
// every route is answered with the same shell, whose script builds the page
// (links, title, meta tags) from a JSON file.
inline NginxServer::Options SinglePageAppSite() {
    NginxServer::Options o;
    o.root = DataDir() / "render/spa";
    o.serverConfig = "location / { try_files $uri /index.html; }";
    return o;
}

} // namespace varnolt::test
