#include "generate/XmlSitemapWriter.h"

#include <array>
#include <optional>

#include "generate/GenerateError.h"
#include "generate/OutputFile.h"
#include "generate/OutputPaths.h"
#include "generate/UriEscape.h"
#include "generate/W3cDate.h"
#include "generate/XmlEscape.h"
#include "model/DateTime.h"
#include "text/Case.h"

namespace varnolt {
namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
constexpr std::string_view kUrlsetEnd = "</urlset>\n";
constexpr std::string_view kIndexEnd = "</sitemapindex>\n";

std::string RootStart(std::string_view root, std::string_view ns) {
    std::string s(kDeclaration);
    s += '<';
    s += root;
    s += " xmlns=\"";
    AppendXmlEscaped(s, ns);
    s += "\">\n";
    return s;
}

// The protocol's change frequency word for a stored value, or nothing when
// the value is not one of the seven words.
std::optional<std::string> ChangeFreqWord(std::string_view stored) {
    static constexpr std::array<std::string_view, 7> kWords = {
        "always", "hourly", "daily", "weekly", "monthly", "yearly", "never"};
    std::string lower = AsciiLower(stored);
    for (auto w : kWords)
        if (lower == w) return lower;
    return std::nullopt;
}

// Priority in tenths as "0.0"; values past 10 are written 1.0, the
// protocol's highest.
void AppendPriority(std::string& out, std::uint8_t tenths) {
    const unsigned p = tenths > 10 ? 10u : tenths;
    out += static_cast<char>('0' + p / 10);
    out += '.';
    out += static_cast<char>('0' + p % 10);
}

// One <url> entry as written in a URL set, rendered into out.
// A <loc> value: the URL with what a URI cannot hold percent-encoded, then
// escaped for XML.
void AppendLoc(std::string& out, std::string_view url, std::string& scratch) {
    scratch.clear();
    AppendUriEscaped(scratch, url);
    AppendXmlEscaped(out, scratch);
}

struct UrlEntry {
    const XmlSitemapOptions& options;
    mutable std::string scratch;

    void Append(std::string& out, const cvSiteMapItem& item) const {
        out += "  <url><loc>";
        AppendLoc(out, item.URL(), scratch);
        out += "</loc>";
        if (options.includeModified && IsW3cDate(item.LastMod())) {
            out += "<lastmod>";
            out += item.LastMod(); // checked: digits, '-', ':', 'T', 'Z', '+', '.'
            out += "</lastmod>";
        }
        if (options.includeChangeFreq) {
            if (auto word = ChangeFreqWord(item.ChangeFreq())) {
                out += "<changefreq>";
                out += *word;
                out += "</changefreq>";
            }
        }
        if (options.includePriorities) {
            out += "<priority>";
            AppendPriority(out, item.Priority());
            out += "</priority>";
        }
        out += "</url>\n";
    }

    std::uint64_t Size(const cvSiteMapItem& item) const {
        std::uint64_t n = std::string_view("  <url><loc></loc></url>\n").size();
        scratch.clear();
        AppendUriEscaped(scratch, item.URL());
        n += XmlEscapedSize(scratch);
        if (options.includeModified && IsW3cDate(item.LastMod()))
            n += std::string_view("<lastmod></lastmod>").size() + item.LastMod().size();
        if (options.includeChangeFreq) {
            if (auto word = ChangeFreqWord(item.ChangeFreq()))
                n += std::string_view("<changefreq></changefreq>").size() + word->size();
        }
        if (options.includePriorities) n += std::string_view("<priority>0.0</priority>").size();
        return n;
    }
};

void CheckLimits(const XmlSitemapOptions& options) {
    if (options.urlsPerFile < 1 || options.urlsPerFile > kMaxUrlsPerFile)
        throw GenerateError("The number of URLs per sitemap file must be between 1 and " +
                            std::to_string(kMaxUrlsPerFile) + ", not " +
                            std::to_string(options.urlsPerFile) + ".");
    if (options.maxFileBytes > kMaxSitemapFileBytes)
        throw GenerateError("A sitemap file may hold at most 50 MB.");
}

} // namespace

std::string XmlNamespaceUri(std::string_view setting) {
    if (setting.empty() || setting == "0.9" || setting == kSitemapNamespace09)
        return kSitemapNamespace09;
    if (setting == "0.84" || setting == kSitemapNamespace084) return kSitemapNamespace084;
    throw GenerateError("Unknown sitemap namespace \"" + std::string(setting) +
                        "\": use 0.9 or 0.84.");
}

XmlSitemapPlan PlanXmlSitemap(const cvSiteMap& siteMap, const XmlSitemapOptions& options) {
    CheckLimits(options);
    const auto& items = siteMap.All();
    if (items.empty()) throw GenerateError("The sitemap holds no pages to write.");
    const UrlEntry entry{options, {}};
    const std::uint64_t frame = RootStart("urlset", options.namespaceUri).size() + kUrlsetEnd.size();
    XmlSitemapPlan plan;
    std::int32_t first = 1;
    std::int32_t inPart = 0;
    std::uint64_t bytes = frame;
    const auto count = static_cast<std::int32_t>(items.size());
    for (std::int32_t i = 1; i <= count; ++i) {
        const std::uint64_t size = entry.Size(*items[static_cast<std::size_t>(i - 1)]);
        if (frame + size > options.maxFileBytes)
            throw GenerateError("The URL of item " + std::to_string(i) +
                                " is too long to fit in a sitemap file.");
        if (inPart == options.urlsPerFile || bytes + size > options.maxFileBytes) {
            plan.parts.push_back({first, i - 1});
            first = i;
            inPart = 0;
            bytes = frame;
        }
        ++inPart;
        bytes += size;
    }
    plan.parts.push_back({first, count});
    if (plan.FileCount() > kMaxIndexEntries)
        throw GenerateError("The sitemap would need " + std::to_string(plan.FileCount()) +
                            " files, more than one index can list (" +
                            std::to_string(kMaxIndexEntries) + ").");
    return plan;
}

std::string XmlMasterPath(const XmlSitemapOptions& options) {
    std::string path = options.masterPath;
    if (options.gzip && !(path.size() >= 3 && path.compare(path.size() - 3, 3, ".gz") == 0))
        path += ".gz";
    return path;
}

std::string XmlPartPath(std::string_view masterPath, std::int32_t k) {
    return OutputFolder(masterPath) +
           ReplaceAll(OutputFileName(masterPath), ".xml", "-" + std::to_string(k) + ".xml");
}

GeneratedFiles WriteXmlSitemap(const cvSiteMap& siteMap, const XmlSitemapOptions& options) {
    const XmlSitemapPlan plan = PlanXmlSitemap(siteMap, options);
    const std::string master = XmlMasterPath(options);
    GeneratedFiles files;
    files.sOutputFolder = OutputFolder(master);

    if (plan.Split()) {
        if (OutputFileName(master).find(".xml") == std::string::npos)
            throw GenerateError("The sitemap needs " + std::to_string(plan.FileCount()) +
                                " files, which are named after the master file by replacing "
                                "\".xml\" in its name; \"" +
                                OutputFileName(master) + "\" has no \".xml\".");
        if (options.folderAddress.empty())
            throw GenerateError("The sitemap needs " + std::to_string(plan.FileCount()) +
                                " files under an index; the web folder address for the index "
                                "is missing.");
    }

    const UrlEntry entry{options, {}};
    const auto& items = siteMap.All();
    std::int32_t done = 0;
    const auto writeUrlset = [&](const std::string& path, const XmlSitemapPlan::Part& part) {
        OutputFile out(path, options.gzip);
        out.Write(RootStart("urlset", options.namespaceUri));
        for (std::int32_t i = part.first; i <= part.last; ++i) {
            entry.Append(out.Buffer(), *items[static_cast<std::size_t>(i - 1)]);
            out.FlushIfFull();
            if (++done % 1000 == 0 && options.onProgress) options.onProgress(done);
        }
        out.Write(kUrlsetEnd);
        out.Close();
        files.Add(path);
    };

    if (!plan.Split()) {
        writeUrlset(master, plan.parts.front());
        return files;
    }

    const std::string today = options.today.empty() ? TodayText() : options.today;
    OutputFile index(master, options.gzip);
    index.Write(RootStart("sitemapindex", options.namespaceUri));
    for (std::int32_t k = 1; k <= plan.FileCount(); ++k) {
        std::string& out = index.Buffer();
        out += "  <sitemap><loc>";
        AppendLoc(out, options.folderAddress + OutputFileName(XmlPartPath(master, k)),
                  entry.scratch);
        out += "</loc><lastmod>";
        AppendXmlEscaped(out, today);
        out += "</lastmod></sitemap>\n";
        index.FlushIfFull();
    }
    index.Write(kIndexEnd);
    index.Close();
    files.Add(master);

    for (std::int32_t k = 1; k <= plan.FileCount(); ++k)
        writeUrlset(XmlPartPath(master, k), plan.parts[static_cast<std::size_t>(k - 1)]);
    return files;
}

} // namespace varnolt
