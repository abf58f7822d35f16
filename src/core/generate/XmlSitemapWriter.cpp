/*
 * Plans and writes the XML sitemap. PlanXmlSitemap walks the items once, drops non-http(s) and
 * over-long URLs, and cuts the rest into parts by URL count and byte limit. XmlSitemapRun then
 * writes either one urlset file or, when the sitemap is split, an index first and then one
 * numbered urlset file per part, in metered steps. UrlEntry sizes each <url> entry before writing
 * it, so the entry goes straight into the OutputFile buffer with a single Reserve.
 */
#include "generate/XmlSitemapWriter.h"

#include <array>
#include <cstring>

#include "generate/GenerateError.h"
#include "generate/OutputFile.h"
#include "generate/OutputPaths.h"
#include "generate/SitemapUrl.h"
#include "generate/UriEscape.h"
#include "generate/W3cDate.h"
#include "generate/XmlEscape.h"
#include "model/DateTime.h"
#include "text/Case.h"
#include "text/Format.h"

namespace varnolt {
namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
constexpr std::string_view kUrlsetEnd = "</urlset>\n";
constexpr std::string_view kIndexEnd = "</sitemapindex>\n";

// Opens a file's root element after the XML declaration. Planning sizes this start with both extra
// namespaces whenever the options ask for them, while WriteSome adds each one only when its part
// has such items, so the written start is never longer than the planned one.
std::string RootStart(std::string_view root, std::string_view ns, bool xhtml = false, bool image = false) {
    std::string s(kDeclaration);
    s += '<';
    s += root;
    s += " xmlns=\"";
    AppendXmlEscaped(s, ns);
    s += '"';
    if (xhtml) {
        s += " xmlns:xhtml=\"";
        s += kXhtmlNamespace;
        s += '"';
    }
    if (image) {
        s += " xmlns:image=\"";
        s += kImageNamespace;
        s += '"';
    }
    s += ">\n";
    return s;
}

// The protocol's change frequency word for a stored value (any letter
// case), or empty text when the value is not one of the seven words.
std::string_view ChangeFreqWord(std::string_view stored) {
    // Returns the protocol's own lowercase spelling, so a stored "Weekly" is written as "weekly".
    static constexpr std::array<std::string_view, 7> kWords = {"always",  "hourly", "daily", "weekly",
                                                               "monthly", "yearly", "never"};
    for (auto w : kWords)
        if (EqualsNoCase(stored, w)) return w;
    return {};
}

// Bytes of a URL that need URI or XML escaping: everything but printable
// ASCII, space, and " < > \ ^ ` { | } [ ] # % & '.
struct SpecialUrlBytes {
    std::uint8_t special[256];
    constexpr SpecialUrlBytes() : special() {
        // A true entry only routes the URL through the escapers and does not mean its bytes
        // change: a '%' before two hex digits, or a first '#', comes back as written.
        for (int c = 0; c < 256; ++c) special[c] = c <= 0x20 || c >= 0x7F;
        for (char c : std::string_view("\"<>\\^`{|}[]#%&'")) special[static_cast<unsigned char>(c)] = 1;
    }
};
constexpr SpecialUrlBytes kSpecialUrl;

// True when the URL can be written as it is. Looks at eight bytes per
// branch: this scan runs over every URL of the site.
bool IsPlainUrl(std::string_view url) {
    const auto* p = reinterpret_cast<const unsigned char*>(url.data());
    const std::size_t n = url.size();
    std::size_t i = 0;
    // Eight table lookups are ORed together and tested once per group; the remaining tail of fewer
    // than eight bytes is handled after the loop.
    for (; i + 8 <= n; i += 8) {
        const unsigned any = kSpecialUrl.special[p[i]] | kSpecialUrl.special[p[i + 1]] | kSpecialUrl.special[p[i + 2]] |
                             kSpecialUrl.special[p[i + 3]] | kSpecialUrl.special[p[i + 4]] |
                             kSpecialUrl.special[p[i + 5]] | kSpecialUrl.special[p[i + 6]] |
                             kSpecialUrl.special[p[i + 7]];
        if (any) return false;
    }
    unsigned any = 0;
    for (; i < n; ++i) any |= kSpecialUrl.special[p[i]];
    return any == 0;
}

// A <loc> value: the URL with what a URI cannot hold percent-encoded, then
// escaped for XML. Most URLs need neither and are used as they are.
std::string_view LocText(std::string_view url, std::string& scratch, std::string& escaped) {
    // A plain URL is returned as the same view, with no copy. Otherwise the result lives in
    // `escaped`, so it stays valid only until the next LocText call with the same buffers.
    if (IsPlainUrl(url)) return url;
    scratch.clear();
    AppendUriEscaped(scratch, url);
    escaped.clear();
    AppendXmlEscaped(escaped, scratch);
    return escaped;
}

char* Put(char* at, std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

constexpr std::string_view kUrlStart = "  <url><loc>";
constexpr std::string_view kLocEnd = "</loc>";
constexpr std::string_view kUrlEnd = "</url>\n";
constexpr std::string_view kLastmodStart = "<lastmod>";
constexpr std::string_view kLastmodEnd = "</lastmod>";
constexpr std::string_view kChangefreqStart = "<changefreq>";
constexpr std::string_view kChangefreqEnd = "</changefreq>";
constexpr std::string_view kPriorityStart = "<priority>";
constexpr std::string_view kPriorityEnd = "</priority>";
// The bytes every entry has whatever the options: the "<url><loc>" opening, "</loc>", and "</url>"
// with its newline.
constexpr std::size_t kFixed = kUrlStart.size() + kLocEnd.size() + kUrlEnd.size();

// One <url> entry of a URL set: its pieces, then its size or its bytes.
struct UrlEntry {
    const XmlSitemapOptions& options;
    mutable std::string scratch;
    mutable std::string escaped;
    mutable std::string extras;

    struct Pieces {
        std::string_view loc, lastmod, changefreq, extras;
        std::size_t size;
    };

    bool WantsExtras(const cvSiteMapItem& item) const {
        return (options.includeAlternates || options.includeImages) && item.HasExtras();
    }

    // The item's xhtml:link and image:image entries, after its other
    // children as the URL set's schema wants them. Alternates and images
    // that are no web address are left out.
    std::string_view RenderExtras(const cvSiteMapItem& item) const {
        extras.clear();
        if (options.includeAlternates) {
            for (const LanguageAlternate& alternate : item.Alternates()) {
                if (alternate.hreflang.empty() || !IsSitemapUrl(alternate.href)) continue;
                extras += "<xhtml:link rel=\"alternate\" hreflang=\"";
                AppendXmlEscaped(extras, alternate.hreflang);
                extras += "\" href=\"";
                // The LocText result is copied into extras at once, before the next call reuses
                // scratch and escaped.
                extras += LocText(alternate.href, scratch, escaped);
                extras += "\"/>";
            }
        }
        if (options.includeImages) {
            std::size_t written = 0;
            for (const std::string& image : item.Images()) {
                // The cap counts only images actually written, so skipped non-http(s) images do
                // not use it up.
                if (written == kMaxPageImages) break;
                if (!IsSitemapUrl(image)) continue;
                extras += "<image:image><image:loc>";
                extras += LocText(image, scratch, escaped);
                extras += "</image:loc></image:image>";
                ++written;
            }
        }
        return extras;
    }

    Pieces Split(const cvSiteMapItem& item) const {
        Pieces p;
        // Rendered first: they reuse the buffers the loc text may live in.
        if (WantsExtras(item)) p.extras = RenderExtras(item);
        p.loc = LocText(item.URL(), scratch, escaped);
        p.size = kFixed + p.loc.size();
        if (options.includeModified && IsW3cDate(item.LastMod())) {
            p.lastmod = item.LastMod(); // checked: digits, '-', ':', 'T', 'Z', '+', '.'
            p.size += kLastmodStart.size() + p.lastmod.size() + kLastmodEnd.size();
        }
        if (options.includeChangeFreq) {
            p.changefreq = ChangeFreqWord(item.ChangeFreq());
            if (!p.changefreq.empty()) p.size += kChangefreqStart.size() + p.changefreq.size() + kChangefreqEnd.size();
        }
        if (options.includePriorities) p.size += kPriorityStart.size() + 3 + kPriorityEnd.size();
        p.size += p.extras.size();
        return p;
    }

    // Reserves the exact size from Split once and writes the pieces straight into the buffer.
    // Every child written here must also be counted in Split, or the writes go beyond the reserved
    // room.
    void Append(OutputFile& out, const cvSiteMapItem& item) const {
        const Pieces p = Split(item);
        char* at = Put(out.Reserve(p.size), kUrlStart);
        at = Put(Put(at, p.loc), kLocEnd);
        if (!p.lastmod.empty()) at = Put(Put(Put(at, kLastmodStart), p.lastmod), kLastmodEnd);
        if (!p.changefreq.empty()) at = Put(Put(Put(at, kChangefreqStart), p.changefreq), kChangefreqEnd);
        if (options.includePriorities) {
            // Priority is counted in tenths and capped at 10: 7 gives "0.7", while 10 and 15 both
            // give "1.0".
            const unsigned tenths = item.Priority() > 10 ? 10u : item.Priority();
            at = Put(at, kPriorityStart);
            *at++ = static_cast<char>('0' + tenths / 10);
            *at++ = '.';
            *at++ = static_cast<char>('0' + tenths % 10);
            at = Put(at, kPriorityEnd);
        }
        if (!p.extras.empty()) at = Put(at, p.extras);
        out.Commit(Put(at, kUrlEnd));
    }

    // The entry's exact size in bytes.
    std::uint64_t Size(const cvSiteMapItem& item) const { return Split(item).size; }

    // At least Size, found from lengths alone: a URL byte grows to at most
    // five ("&amp;"), and the optional children to their longest forms.
    std::uint64_t Bound(const cvSiteMapItem& item) const {
        // Escaping turns one URL byte into at most five bytes ('&' into "&amp;", or a %XX byte
        // into three). Lastmod is counted at its full stored length, changefreq at seven (the
        // length of "monthly"), and priority always. Bound therefore never falls below Size.
        // Extras are rendered exactly.
        return (WantsExtras(item) ? RenderExtras(item).size() : 0) + kFixed + 5 * item.URL().size() +
               kLastmodStart.size() + item.LastMod().size() + kLastmodEnd.size() + kChangefreqStart.size() + 7 +
               kChangefreqEnd.size() + kPriorityStart.size() + 3 + kPriorityEnd.size();
    }
};

// An item the sitemap lists: an http(s) URL whose <loc> fits.
bool Listed(const cvSiteMapItem& item) { return IsSitemapUrl(item.URL()) && FitsSitemapLoc(item.URL()); }

void CheckLimits(const XmlSitemapOptions& options) {
    // maxFileBytes has no lower limit here; a value below one framed entry makes planning throw at
    // the first listed item.
    if (options.urlsPerFile < 1 || options.urlsPerFile > kMaxUrlsPerFile)
        throw GenerateError(
            Words(VARNOLT_TR("Generate", "The number of URLs per sitemap file must be between 1 and %1, not %2."),
                  kMaxUrlsPerFile, options.urlsPerFile));
    if (options.maxFileBytes > kMaxSitemapFileBytes)
        throw GenerateError(VARNOLT_TR("Generate", "A sitemap file may hold at most 50 MB."));
}

} // namespace

std::string XmlNamespaceUri(std::string_view setting) {
    if (setting.empty() || setting == "0.9" || setting == kSitemapNamespace09) return kSitemapNamespace09;
    if (setting == "0.84" || setting == kSitemapNamespace084) return kSitemapNamespace084;
    throw GenerateError(Words(VARNOLT_TR("Generate", "Unknown sitemap namespace \"%1\": use 0.9 or 0.84."), setting));
}

bool FitsSitemapLoc(std::string_view url) {
    // Percent-encoding makes a byte three characters at most.
    if (url.size() <= kMaxLocLength / 3) return true;
    if (IsPlainUrl(url)) return url.size() <= kMaxLocLength;
    std::string encoded;
    AppendUriEscaped(encoded, url);
    // The limit applies to the percent-encoded form, before any XML escaping.
    return encoded.size() <= kMaxLocLength;
}

// Parts are ranges of 1-based item positions. Each part starts at a listed item, and left-out
// items between parts belong to the part before them.
XmlSitemapPlan PlanXmlSitemap(const cvSiteMap& siteMap, const XmlSitemapOptions& options) {
    CheckLimits(options);
    const auto& items = siteMap.All();
    if (items.empty()) throw GenerateError(VARNOLT_TR("Generate", "The sitemap holds no pages to write."));
    const UrlEntry entry{options, {}, {}, {}};
    const std::uint64_t frame =
        RootStart("urlset", options.namespaceUri, options.includeAlternates, options.includeImages).size() +
        kUrlsetEnd.size();
    XmlSitemapPlan plan;
    const auto count = static_cast<std::int32_t>(items.size());
    const auto item = [&](std::int32_t i) -> const cvSiteMapItem& { return *items[static_cast<std::size_t>(i - 1)]; };
    // Sizes are counted from cheap upper bounds until a part could come near
    // the byte limit; from then on that part is counted exactly.
    std::int32_t first = 1;
    std::int32_t inPart = 0;
    std::uint64_t bytes = frame;
    bool exact = false;
    std::int32_t kept = 0;
    for (std::int32_t i = 1; i <= count; ++i) {
        if (!IsSitemapUrl(item(i).URL())) {
            ++plan.leftOut;
            continue;
        }
        if (!FitsSitemapLoc(item(i).URL())) {
            ++plan.tooLong;
            continue;
        }
        ++kept;
        // A part that is full by count ends at the previous item, and the new part goes back to
        // counting with bounds.
        if (inPart == options.urlsPerFile) {
            plan.parts.push_back({first, i - 1});
            first = i;
            inPart = 0;
            bytes = frame;
            exact = false;
        }
        std::uint64_t size = exact ? entry.Size(item(i)) : entry.Bound(item(i));
        if (bytes + size > options.maxFileBytes) {
            // The first time a bound would break the limit, the part is recounted exactly over its
            // listed items. For example, with a 1000-byte limit and bytes at 950 from bounds, a
            // 200-byte bound overflows. If the exact count comes to 700 and this entry to 150, it
            // still fits at 850.
            if (!exact) {
                bytes = frame;
                for (std::int32_t j = first; j < i; ++j)
                    if (Listed(item(j))) bytes += entry.Size(item(j));
                exact = true;
            }
            size = entry.Size(item(i));
            // An entry that cannot fit even alone in a file stops planning.
            if (frame + size > options.maxFileBytes)
                throw GenerateError(
                    Words(VARNOLT_TR("Generate", "The URL of item %1 is too long to fit in a sitemap file."), i));
            // Still over the limit with exact sizes, so the part ends before this item, which
            // opens the next part counted from bounds again.
            if (bytes + size > options.maxFileBytes) {
                plan.parts.push_back({first, i - 1});
                first = i;
                inPart = 0;
                bytes = frame;
                exact = false;
            }
        }
        ++inPart;
        bytes += size;
    }
    if (kept == 0)
        throw GenerateError(Counted(
            VARNOLT_TR_N("Generate", "None of the %Ln items has an http or https URL; there is nothing to write."),
            count));
    // The last part always runs to Count, which takes in any trailing left-out items.
    plan.parts.push_back({first, count});
    if (plan.FileCount() > kMaxIndexEntries)
        throw GenerateError(
            Words(VARNOLT_TR("Generate", "The sitemap would need %1 files, more than one index can list (%2)."),
                  plan.FileCount(), kMaxIndexEntries));
    return plan;
}

std::string XmlMasterPath(const XmlSitemapOptions& options) {
    std::string path = options.masterPath;
    // Appends ".gz" only when it is missing: "sitemap.xml" becomes "sitemap.xml.gz", and
    // "sitemap.xml.gz" stays as it is.
    if (options.gzip && !(path.size() >= 3 && path.compare(path.size() - 3, 3, ".gz") == 0)) path += ".gz";
    return path;
}

std::string XmlPartPath(std::string_view masterPath, std::int32_t k) {
    std::string numbered = "-";
    numbered += std::to_string(k);
    numbered += ".xml";
    std::string path = OutputFolder(masterPath);
    // Only the file name changes, at every exact-case ".xml": "out/sitemap.xml.gz" with k 2 gives
    // "out/sitemap-2.xml.gz", and "a.xml.xml" gives "a-2.xml-2.xml".
    path += ReplaceAll(OutputFileName(masterPath), ".xml", numbered);
    return path;
}

// Holds the entry's reusable buffers and the part file that is open between WriteSome calls.
struct XmlSitemapRun::Writer {
    UrlEntry entry;
    std::unique_ptr<OutputFile> out;
};

XmlSitemapRun::XmlSitemapRun(const cvSiteMap& siteMap, XmlSitemapOptions options)
    : siteMap_(siteMap), options_(std::move(options)) {}

XmlSitemapRun::~XmlSitemapRun() = default;

std::int64_t XmlSitemapRun::Prepare() {
    plan_ = PlanXmlSitemap(siteMap_, options_);
    leftOut_ = plan_.leftOut;
    leftOutLong_ = plan_.tooLong;
    master_ = XmlMasterPath(options_);
    files_.sOutputFolder = OutputFolder(master_);
    if (plan_.Split()) {
        // Part names come from replacing ".xml", so without it every part would get the master's
        // name.
        if (OutputFileName(master_).find(".xml") == std::string::npos)
            throw GenerateError(Words(VARNOLT_TR("Generate", "The sitemap needs %1 files, which are named after the "
                                                             "master file by replacing \".xml\" in its name; \"%2\" "
                                                             "has no \".xml\"."),
                                      plan_.FileCount(), OutputFileName(master_)));
        // The index lists the parts by public address, so it cannot be written without the folder
        // address.
        if (options_.folderAddress.empty())
            throw GenerateError(Words(VARNOLT_TR("Generate", "The sitemap needs %1 files under an index; the web "
                                                             "folder address for the index is missing."),
                                      plan_.FileCount()));
    }
    writer_ = std::make_unique<Writer>(Writer{UrlEntry{options_, {}, {}, {}}, nullptr});
    // The index first, when there is one; then part 1 from its first item.
    part_ = plan_.Split() ? 0 : 1;
    next_ = plan_.parts.front().first;
    // One step per item, left-out items included, since WriteSome meters every item, plus one step
    // for the index when there is one.
    return siteMap_.Count() + (plan_.Split() ? 1 : 0);
}

std::vector<std::string> XmlSitemapRun::PlannedPaths() const {
    std::vector<std::string> paths{master_};
    if (plan_.Split())
        for (std::int32_t k = 1; k <= plan_.FileCount(); ++k) paths.push_back(XmlPartPath(master_, k));
    return paths;
}

void XmlSitemapRun::WriteIndex() {
    const std::string today = options_.today.empty() ? TodayText() : options_.today;
    // The index is written whole within one step; if anything throws, this local OutputFile goes
    // away unfinished.
    OutputFile index(outputs_, master_, options_.gzip);
    index.Write(RootStart("sitemapindex", options_.namespaceUri));
    UrlEntry& entry = writer_->entry;
    for (std::int32_t k = 1; k <= plan_.FileCount(); ++k) {
        std::string line = "  <sitemap><loc>";
        // The folder address and the part's file name are joined as given, then escaped like any
        // other <loc>.
        line += LocText(options_.folderAddress + OutputFileName(XmlPartPath(master_, k)), entry.scratch, entry.escaped);
        line += "</loc><lastmod>";
        AppendXmlEscaped(line, today);
        line += "</lastmod></sitemap>\n";
        index.Write(line);
    }
    index.Write(kIndexEnd);
    index.Close();
    files_.Add(master_);
}

bool XmlSitemapRun::WriteSome(BudgetMeter& meter) {
    const auto& items = siteMap_.All();
    while (part_ <= plan_.FileCount()) {
        if (part_ == 0) {
            WriteIndex();
            ++part_;
            if (meter.Count()) return false;
            continue;
        }
        const XmlSitemapPlan::Part& part = plan_.parts[static_cast<std::size_t>(part_ - 1)];
        const std::string path = plan_.Split() ? XmlPartPath(master_, part_) : master_;
        std::unique_ptr<OutputFile>& out = writer_->out;
        // A part's file is opened only when none is open, which is at the start of the part, while
        // next_ is still the part's first item.
        if (!out) {
            out = std::make_unique<OutputFile>(outputs_, path, options_.gzip);
            bool xhtml = false;
            bool image = false;
            if (options_.includeAlternates || options_.includeImages) {
                // Scans the part's items for alternates or images to decide which namespaces the
                // root declares, and stops once both are needed.
                for (std::int32_t i = next_; i <= part.last && !(xhtml && image); ++i) {
                    const cvSiteMapItem& item = *items[static_cast<std::size_t>(i - 1)];
                    if (!item.HasExtras() || !IsSitemapUrl(item.URL())) continue;
                    xhtml = xhtml || (options_.includeAlternates && !item.Alternates().empty());
                    image = image || (options_.includeImages && !item.Images().empty());
                }
            }
            out->Write(RootStart("urlset", options_.namespaceUri, xhtml, image));
        }
        bool spent = false;
        // spent is set after an item is handled, and next_ still advances past that item, so on
        // exit next_ is the first item not yet handled.
        for (; next_ <= part.last && !spent; ++next_) {
            // Items live apart on the heap: fetch the ones a few steps ahead
            // while this one is written.
            if (next_ + 8 <= part.last) {
                // items[next_ + 7] is the item eight positions ahead in 1-based terms, and
                // items[next_ + 3] is four ahead; the guards keep both within the part.
                const cvSiteMapItem& ahead = *items[static_cast<std::size_t>(next_ + 7)];
                __builtin_prefetch(&ahead);
                if (next_ + 4 <= part.last)
                    __builtin_prefetch(items[static_cast<std::size_t>(next_ + 3)]->URL().data());
            }
            const cvSiteMapItem& item = *items[static_cast<std::size_t>(next_ - 1)];
            // Left-out and too-long items are skipped again here, since the plan's ranges still
            // contain them.
            if (Listed(item)) writer_->entry.Append(*out, item);
            spent = meter.Count();
        }
        // The budget ran out inside the part, so the file stays open in writer_ and the next call
        // continues at next_.
        if (next_ <= part.last) return false;
        out->Write(kUrlsetEnd);
        out->Close();
        out.reset();
        files_.Add(path);
        ++part_;
        if (part_ <= plan_.FileCount()) next_ = plan_.parts[static_cast<std::size_t>(part_ - 1)].first;
        // When the budget ran out on a part's last item, the run stops here. It is done if that
        // was the last part; otherwise the next call writes the rest.
        if (spent) return part_ > plan_.FileCount();
    }
    return true;
}

GeneratedFiles WriteXmlSitemap(const cvSiteMap& siteMap, const XmlSitemapOptions& options) {
    XmlSitemapRun run(siteMap, options);
    return RunToEnd(run);
}

} // namespace varnolt
