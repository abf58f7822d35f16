#pragma once

#include <memory>
#include <string>

#include "NginxServer.h"
#include "TestPaths.h"

namespace varnolt::test {

// The fixture site of tests/data/seo-site served by a real nginx on
// loopback: canonical links, X-Robots-Tag headers and the site's own
// sitemaps (see the README there). The served copy has "@ORIGIN@"
// replaced by the server's origin and every "*.gz.txt" gzip-compressed
// under its name without ".txt".
class SeoSite {
public:
    SeoSite();

    // "http://127.0.0.1:<port>" followed by path (which starts with "/").
    std::string URL(const std::string& path = "/") const { return web_->URL(path); }
    NginxServer& Web() { return *web_; }
    // The served copy of the site.
    const std::filesystem::path& Root() const { return root_.path(); }

private:
    TempDir root_;
    std::unique_ptr<NginxServer> web_;
};

} // namespace varnolt::test
