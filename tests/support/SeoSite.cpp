/*
 * Builds the served copy of the seo-site fixture. nginx starts first on an empty temporary root,
 * and then every fixture file is copied in with "@ORIGIN@" replaced by the server's origin, since
 * the port is known only after the start.
 */
#include "SeoSite.h"

#include "GzipForTest.h"

namespace varnolt::test {

namespace {

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains `from` is not
    // replaced again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

SeoSite::SeoSite() {
    const std::filesystem::path fixture = DataDir() / "seo-site";
    NginxServer::Options options;
    options.root = root_.path();
    options.serverConfig = ReadFile(fixture / "server.conf");
    web_ = std::make_unique<NginxServer>(options);
    // nginx reads files per request: the copy can be written now that the
    // origin is known.
    const std::string origin = web_->URL("");
    const std::filesystem::path source = fixture / "site";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(source)) {
        if (!entry.is_regular_file()) continue;
        std::string relative = std::filesystem::relative(entry.path(), source).string();
        std::string text = ReplaceAll(ReadFile(entry.path()), "@ORIGIN@", origin);
        if (relative.size() > 7 && relative.compare(relative.size() - 7, 7, ".gz.txt") == 0) {
            // Drops only ".txt": "sitemap.xml.gz.txt" is written gzip-compressed as
            // "sitemap.xml.gz".
            relative.resize(relative.size() - 4);
            text = Gzip(text);
        }
        WriteFile(root_.path() / relative, text);
    }
}

} // namespace varnolt::test
