#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "sitemaps/SitemapReader.h"
#include "text/UserText.h"

namespace varnolt {

// The bytes of one sitemap file fetched from the web, or why there are none.
struct SitemapFetchResult {
    bool ok = false;
    std::string bytes;
    std::string error; // "HTTP 404 Not Found", "Operation timed out ..."
    long status = 0;   // HTTP status, 0 when none came
};
// Fetches an http(s) URL whole (within the walk's file limit).
using SitemapFetcher = std::function<SitemapFetchResult(const std::string& url)>;

struct SitemapWalkLimits {
    SitemapLimits file;
    // Sitemap files read in one walk, indexes included.
    std::size_t maxFiles = 1000;
    // Indexes are not meant to list indexes; one level of that is still
    // followed, deeper ones are not.
    int maxIndexDepth = 2;
    // URLs kept over all files.
    std::size_t maxUrls = 1000000;
};

// A URL read from a sitemap, with the file it was listed in.
struct SitemapUrlFound {
    SitemapUrlEntry entry;
    std::string sitemap;
};

// Something that kept (part of) a sitemap from being read.
struct SitemapProblem {
    std::string sitemap;
    std::string text; // in English
    UserText reason;  // the same as a marked text with its values
};

// Reads a site's sitemaps one file at a time: each sitemap index queues
// the sitemaps it lists, each urlset or text sitemap adds its URLs. A file
// is read once however often it is listed (loops of indexes end). Only
// http(s) locations are fetched: a path in a sitemap never reads a local
// file. Bounded by SitemapWalkLimits; what a limit left out is named in
// Problems().
class SitemapWalk {
public:
    explicit SitemapWalk(SitemapWalkLimits limits = {});

    // Queues a sitemap or index to fetch. `quiet`: a file that turns out
    // missing (an HTTP 404 or 410) is no problem worth naming (a guessed
    // /sitemap.xml).
    void AddLocation(const std::string& url, bool quiet = false);
    // Reads a sitemap already in hand (a file the user named) as if it had
    // been fetched from `name`; an index's sitemaps are queued.
    void AddContent(const std::string& name, std::string_view bytes);

    bool Finished() const { return next_ >= queue_.size(); }
    // Fetches and reads the next queued file; false when nothing was left.
    bool Step(const SitemapFetcher& fetch);

    // The URLs read and not yet released, in the order read.
    const std::vector<SitemapUrlFound>& Urls() const { return urls_; }
    // Lets go of the URLs read so far (a reader that took them need not
    // hold a whole site's worth); the count and its limit go on.
    void ReleaseUrls() { urls_.clear(); }
    // URLs read in the whole walk, released ones included.
    std::size_t UrlsFound() const { return urlsFound_; }
    const std::vector<SitemapProblem>& Problems() const { return problems_; }
    std::size_t FilesRead() const { return filesRead_; }
    // The files fetched or given, in the order they were read.
    const std::vector<std::string>& FilesSeen() const { return filesSeen_; }

private:
    struct Pending {
        std::string url;
        int depth = 0;
        bool quiet = false;
    };
    void Queue(const std::string& url, int depth, bool quiet);
    void Take(const std::string& name, int depth, std::string_view bytes);
    void Problem(const std::string& sitemap, UserText reason);

    SitemapWalkLimits limits_;
    std::vector<Pending> queue_;
    std::size_t next_ = 0;
    std::unordered_set<std::string> queued_;
    std::vector<SitemapUrlFound> urls_;
    std::vector<SitemapProblem> problems_;
    std::vector<std::string> filesSeen_;
    std::size_t filesRead_ = 0;
    std::size_t urlsFound_ = 0;
    bool filesCapNoted_ = false;
    bool urlsCapNoted_ = false;
};

// True for an absolute http:// or https:// URL (scheme in any letter case).
bool IsWebURL(std::string_view text);

} // namespace varnolt
