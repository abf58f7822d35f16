#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "generate/GenerateRun.h"
#include "generate/SitemapUrl.h"
#include "model/cvSiteMap.h"

namespace varnolt {

inline constexpr const char* kSitemapNamespace09 = "http://www.sitemaps.org/schemas/sitemap/0.9";
inline constexpr const char* kSitemapNamespace084 = "http://www.google.com/schemas/sitemap/0.84";
// The extensions for language alternates (xhtml:link) and images.
inline constexpr const char* kXhtmlNamespace = "http://www.w3.org/1999/xhtml";
inline constexpr const char* kImageNamespace = "http://www.google.com/schemas/sitemap-image/1.1";

inline constexpr std::int32_t kDefaultUrlsPerFile = 40000;
// The protocol's maxima for one file.
inline constexpr std::int32_t kMaxUrlsPerFile = 50000;
inline constexpr std::uint64_t kMaxSitemapFileBytes = 50ull * 1024 * 1024;
inline constexpr std::int32_t kMaxIndexEntries = 50000;

// The namespace URI for the project's XMLNamespace setting: empty or "0.9"
// gives the sitemaps.org 0.9 namespace, "0.84" the older one; either full URI
// is taken as it is. Anything else throws GenerateError.
std::string XmlNamespaceUri(std::string_view setting);

struct XmlSitemapOptions {
    // Full local path of the single file or of the index. Part k is named by
    // replacing every ".xml" in its file name with "-k.xml".
    std::string masterPath;
    bool includeModified = false;
    bool includeChangeFreq = false;
    bool includePriorities = false;
    // Each page's language alternates as xhtml:link entries and its images
    // as image:image entries. A file declares the namespace of an extension
    // only when one of its pages has such entries, so a site map without
    // them gives the same bytes with these on or off.
    bool includeAlternates = false;
    bool includeImages = false;
    // Web folder the parts will sit in; each index entry is this text
    // followed directly by the part's file name. Needed only when split.
    std::string folderAddress;
    std::string namespaceUri = kSitemapNamespace09;
    std::int32_t urlsPerFile = kDefaultUrlsPerFile;
    // No file grows past this many bytes before compression.
    std::uint64_t maxFileBytes = kMaxSitemapFileBytes;
    // Every file is written gzip-compressed; ".gz" is added to the master
    // path unless it already ends so.
    bool gzip = false;
    // The index's lastmod, "yyyy-mm-dd"; empty means today.
    std::string today;
};

// How the site map is cut into files: items first..last (1-based) of each.
struct XmlSitemapPlan {
    struct Part {
        std::int32_t first;
        std::int32_t last;
    };
    std::vector<Part> parts;
    // Items left out for an empty or non-http(s) URL (see IsSitemapUrl).
    std::int64_t leftOut = 0;
    // Items left out because their <loc> would be longer than kMaxLocLength.
    std::int64_t tooLong = 0;
    std::int32_t FileCount() const { return static_cast<std::int32_t>(parts.size()); }
    bool Split() const { return parts.size() > 1; }
};

// True when the URL's <loc> value (the URL with what a URI cannot hold
// percent-encoded) stays within kMaxLocLength; longer ones are left out of
// the sitemap rather than written invalid.
bool FitsSitemapLoc(std::string_view url);

// Cuts the site map into files of at most urlsPerFile items and maxFileBytes
// bytes: ceil(kept items / urlsPerFile) files unless long entries hit the
// byte limit first. A part's range may hold left-out items, which are not
// written. Throws GenerateError on settings that cannot work (limit out of
// 1..50,000, no item with an http(s) URL, one entry larger than a whole
// file).
XmlSitemapPlan PlanXmlSitemap(const cvSiteMap& siteMap, const XmlSitemapOptions& options);

// The path actually written for the master (".gz" added when compressing).
std::string XmlMasterPath(const XmlSitemapOptions& options);
// Path of part k (1-based) for a master path.
std::string XmlPartPath(std::string_view masterPath, std::int32_t k);

// Writes the sitemap: one URL set under the master path, or, when the plan
// splits, an index under the master path followed by the parts, each file
// streamed to a temporary file and all of them put into place together by
// the last step. Start() checks the name and folder address before writing
// anything. A step unit is one item (and the index).
class XmlSitemapRun : public GenerateRun {
public:
    XmlSitemapRun(const cvSiteMap& siteMap, XmlSitemapOptions options);
    ~XmlSitemapRun() override;

    // How the items are cut into files (after Start).
    const XmlSitemapPlan& Plan() const { return plan_; }

protected:
    const std::string& OutputName() const override { return options_.masterPath; }
    std::int64_t Prepare() override;
    bool WriteSome(BudgetMeter& meter) override;
    std::vector<std::string> PlannedPaths() const override;

private:
    struct Writer;
    void WriteIndex();

    const cvSiteMap& siteMap_;
    XmlSitemapOptions options_;
    XmlSitemapPlan plan_;
    std::string master_;
    std::unique_ptr<Writer> writer_;
    std::int32_t part_ = 0; // 0: the index; k: part k
    std::int32_t next_ = 1; // next item position of the current part
};

// XmlSitemapRun to its end; throws GenerateError.
GeneratedFiles WriteXmlSitemap(const cvSiteMap& siteMap, const XmlSitemapOptions& options);

} // namespace varnolt
