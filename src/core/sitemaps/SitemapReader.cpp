/*
 * Turns the bytes of one fetched sitemap into a SitemapFile of entries, or an error. ReadSitemap
 * unpacks gzip data within the size limit and decides the format, sending XML to XmlSitemapReader
 * and anything else to ReadTextSitemap. XmlSitemapReader runs under libxml2's SAX push parser. Its
 * callbacks track element depth: the root sets kind and namespace, depth 2 opens an entry, and
 * depth 3 gathers field text. When an entry closes, it is stored or passed over. Failures go
 * through Fail, which also stops the parser.
 */
#include "sitemaps/SitemapReader.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <zlib.h>

#include <cstring>
#include <memory>

#include "text/Case.h"
#include "text/XmlLibrary.h"

namespace varnolt {

namespace {

constexpr TextId kNoMemory = VARNOLT_TR("SitemapReader", "not enough memory to read it");

// 64 KiB: both the inflate output buffer on the stack and the size of each chunk pushed to the XML
// parser.
constexpr std::size_t kChunk = 64 * 1024;
// lastmod, changefreq and priority are short; longer texts are cut.
constexpr std::size_t kMaxFieldBytes = 256;

std::string_view TrimView(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

constexpr TextId kNotUnpacked = VARNOLT_TR("SitemapReader", "the gzip data could not be unpacked");

// Inflates every gzip member of `in` into `out`, at most maxBytes; what
// went wrong, or an empty text when all went well.
UserText Gunzip(std::string_view in, std::size_t maxBytes, std::string& out) {
    z_stream z{};
    // 16 + MAX_WBITS makes zlib expect a gzip header and trailer rather than a zlib one.
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return kNotUnpacked;
    std::unique_ptr<z_stream, int (*)(z_streamp)> guard(&z, inflateEnd);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    char buffer[kChunk];
    while (true) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        const int rc = inflate(&z, Z_NO_FLUSH);
        const std::size_t produced = sizeof buffer - z.avail_out;
        // Checked before appending, so out never grows past maxBytes; the number in the message is
        // the limit, not the size reached.
        if (out.size() + produced > maxBytes)
            return Words(VARNOLT_TR("SitemapReader", "the sitemap is larger than %1 bytes uncompressed"),
                         static_cast<std::int64_t>(maxBytes));
        out.append(buffer, produced);
        if (rc == Z_STREAM_END) {
            // A file may hold several gzip members one after the other;
            // anything else after the first is left alone.
            const std::string_view rest(reinterpret_cast<const char*>(z.next_in), z.avail_in);
            // Example: two gzip files concatenated inflate into one text, because the second
            // member's 1F 8B start triggers inflateReset; trailing bytes without that start end
            // the loop with success.
            if (!LooksGzipped(rest)) return {};
            if (inflateReset(&z) != Z_OK) return kNotUnpacked;
            continue;
        }
        // No progress with all input used means the stream stopped before its end marker.
        if (rc == Z_BUF_ERROR && z.avail_in == 0) return VARNOLT_TR("SitemapReader", "the gzip data ends early");
        if (rc != Z_OK) return VARNOLT_TR("SitemapReader", "the gzip data is damaged");
    }
}

// A root with no namespace at all is accepted, as well as the three known ones.
bool IsSitemapNamespace(std::string_view uri) {
    return uri.empty() || uri == kSitemapsOrgNamespace || uri == kGoogleSitemapNamespace084 ||
           uri == kGoogleSitemapNamespace09;
}

std::string_view View(const xmlChar* s) {
    return s ? std::string_view(reinterpret_cast<const char*>(s)) : std::string_view();
}

// SAX handlers over one urlset or sitemap index.
class XmlSitemapReader {
public:
    XmlSitemapReader(SitemapFile& file, const SitemapLimits& limits) : file_(file), limits_(limits) {}

    void Parse(std::string_view xml);

private:
    enum class Field { None, Loc, LastMod, ChangeFreq, Priority };

    static void OnStart(void* ctx, const xmlChar* localname, const xmlChar*, const xmlChar* uri, int, const xmlChar**,
                        int, int, const xmlChar**);
    static void OnEnd(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*);
    static void OnText(void* ctx, const xmlChar* text, int length);
    static void OnError(void* ctx, xmlErrorPtr error);
    static xmlEntityPtr OnEntity(void*, const xmlChar* name) {
        // Only the five predefined entities exist: entities declared in a
        // document type are never expanded.
        return xmlGetPredefinedEntity(name);
    }

    void Start(std::string_view name, std::string_view uri);
    void End();
    void Fail(UserText what) {
        file_.Fail(std::move(what));
        if (ctxt_) xmlStopParser(ctxt_);
    }
    void FinishEntry();

    SitemapFile& file_;
    const SitemapLimits& limits_;
    // Set only while Parse runs, so Fail can stop the parser then and leaves it alone afterwards.
    xmlParserCtxtPtr ctxt_ = nullptr;
    std::size_t depth_ = 0;
    std::string rootNamespace_;
    bool inEntry_ = false;
    Field field_ = Field::None;
    // Set when OnText had to cut text off, which marks the field too long even if the kept part
    // trims to within the cap.
    bool fieldTooLong_ = false;
    std::string text_;
    SitemapUrlEntry entry_;
    // Kept apart from entry_.loc so that an over-long loc makes FinishEntry pass the whole entry
    // over.
    bool locTooLong_ = false;
};

void XmlSitemapReader::OnStart(void* ctx, const xmlChar* localname, const xmlChar*, const xmlChar* uri, int,
                               const xmlChar**, int, int, const xmlChar**) {
    auto* r = static_cast<XmlSitemapReader*>(ctx);
    // bad_alloc is caught here so that no C++ exception unwinds through libxml2's C code; the
    // parse is stopped instead.
    try {
        r->Start(View(localname), View(uri));
    } catch (const std::bad_alloc&) {
        r->Fail(kNoMemory);
    }
}

void XmlSitemapReader::OnEnd(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) {
    auto* r = static_cast<XmlSitemapReader*>(ctx);
    try {
        r->End();
    } catch (const std::bad_alloc&) {
        r->Fail(kNoMemory);
    }
}

void XmlSitemapReader::OnText(void* ctx, const xmlChar* text, int length) {
    auto* r = static_cast<XmlSitemapReader*>(ctx);
    // Text counts only directly inside a known field; text of nested children at depth 4 is
    // ignored.
    if (r->field_ == Field::None || r->depth_ != 3 || length <= 0) return;
    const std::size_t cap = r->field_ == Field::Loc ? r->limits_.maxLocBytes : kMaxFieldBytes;
    // Spaces around the text do not count against the cap.
    const std::size_t room = cap + 64 > r->text_.size() ? cap + 64 - r->text_.size() : 0;
    const std::size_t n = static_cast<std::size_t>(length);
    // Up to cap + 64 bytes are kept so that surrounding white space can still be trimmed. Example
    // with the 256-byte cap: after 300 bytes, a 50-byte piece has room for 20, which are kept, and
    // fieldTooLong_ is set.
    if (n > room) r->fieldTooLong_ = true;
    r->text_.append(reinterpret_cast<const char*>(text), n < room ? n : room);
}

void XmlSitemapReader::OnError(void* ctx, xmlErrorPtr error) {
    auto* r = static_cast<XmlSitemapReader*>(ctx);
    // OnError adds nothing once file_.error holds text, so the first recorded error stands.
    if (!error || !r->file_.error.empty()) return;
    // Fatal errors end the parse; an undeclared entity would silently drop
    // text, so it ends the reading too.
    if (error->level != XML_ERR_FATAL && error->code != XML_WAR_UNDECLARED_ENTITY) return;
    std::string message = error->message ? error->message : "";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    // An error without message text is described by its libxml2 code.
    if (message.empty()) message = "error " + std::to_string(error->code);
    r->Fail(Words(VARNOLT_TR("SitemapReader", "the XML is broken at line %1: %2"), std::int64_t{error->line},
                  Verbatim(std::move(message))));
}

void XmlSitemapReader::Start(std::string_view name, std::string_view uri) {
    ++depth_;
    if (depth_ == 1) {
        // The namespace is checked before the root name, so an unknown namespace is reported even
        // when the root name is right.
        if (!IsSitemapNamespace(uri))
            return Fail(
                Words(VARNOLT_TR("SitemapReader", "it is not a sitemap (its namespace is \"%1\")"), std::string(uri)));
        if (name == "urlset") {
            file_.kind = SitemapKind::UrlSet;
        } else if (name == "sitemapindex") {
            file_.kind = SitemapKind::Index;
        } else {
            return Fail(Words(VARNOLT_TR("SitemapReader", "it is not a sitemap (its root element is \"%1\")"),
                              std::string(name)));
        }
        // From here on, a child counts only when its namespace equals this one exactly. Example:
        // an <image:image> inside <url> only raises depth_ and is never read.
        rootNamespace_ = std::string(uri);
        file_.namespaceURI = rootNamespace_;
        return;
    }
    // Extensions (images, alternates, news) live in namespaces of their own.
    if (uri != rootNamespace_) return;
    if (depth_ == 2) {
        // A depth-2 element of the wrong name, such as <url> in an index, opens no entry, and its
        // children are skipped.
        inEntry_ = (file_.kind == SitemapKind::UrlSet && name == "url") ||
                   (file_.kind == SitemapKind::Index && name == "sitemap");
        entry_ = SitemapUrlEntry{};
        locTooLong_ = false;
        return;
    }
    // Repeated fields replace earlier text, since each start clears text_. changefreq and priority
    // are taken only in a urlset; any other child leaves field_ at None.
    if (depth_ == 3 && inEntry_) {
        if (name == "loc") {
            field_ = Field::Loc;
        } else if (name == "lastmod") {
            field_ = Field::LastMod;
        } else if (file_.kind == SitemapKind::UrlSet && name == "changefreq") {
            field_ = Field::ChangeFreq;
        } else if (file_.kind == SitemapKind::UrlSet && name == "priority") {
            field_ = Field::Priority;
        } else {
            field_ = Field::None;
        }
        text_.clear();
        fieldTooLong_ = false;
    }
}

void XmlSitemapReader::End() {
    if (depth_ == 3 && field_ != Field::None) {
        std::string value(TrimView(text_));
        const std::size_t cap = field_ == Field::Loc ? limits_.maxLocBytes : kMaxFieldBytes;
        // Either check is enough: OnText may have cut the text, or the trimmed value may still
        // exceed the cap.
        const bool tooLong = fieldTooLong_ || value.size() > cap;
        switch (field_) {
        case Field::Loc:
            entry_.loc = std::move(value);
            locTooLong_ = tooLong;
            break;
        // An over-long optional field is emptied but the entry is kept; for example, a 300-byte
        // lastmod becomes empty against the 256-byte cap.
        case Field::LastMod: entry_.lastmod = tooLong ? std::string() : std::move(value); break;
        case Field::ChangeFreq: entry_.changefreq = tooLong ? std::string() : std::move(value); break;
        case Field::Priority: entry_.priority = tooLong ? std::string() : std::move(value); break;
        case Field::None: break;
        }
        field_ = Field::None;
    } else if (depth_ == 2 && inEntry_) {
        // Closing a url or sitemap element stores the entry or counts it as passed over.
        FinishEntry();
        inEntry_ = false;
    }
    if (depth_ > 0) --depth_;
}

void XmlSitemapReader::FinishEntry() {
    const std::size_t held = file_.urls.size() + file_.sitemaps.size();
    // Passed-over entries are only counted, and urls and sitemaps share one maxEntries limit.
    // Example: with maxEntries 2, a third valid entry raises passedOver to 1.
    if (entry_.loc.empty() || locTooLong_ || held >= limits_.maxEntries) {
        ++file_.passedOver;
        return;
    }
    if (file_.kind == SitemapKind::Index) {
        file_.sitemaps.push_back({std::move(entry_.loc), std::move(entry_.lastmod)});
    } else {
        file_.urls.push_back(std::move(entry_));
    }
}

void XmlSitemapReader::Parse(std::string_view xml) {
    EnsureXmlLibrary();

    xmlSAXHandler sax;
    // Zeroing leaves every callback not set here null, so libxml2 ignores those events.
    std::memset(&sax, 0, sizeof sax);
    // XML_SAX2_MAGIC makes libxml2 call the namespace-aware startElementNs and endElementNs.
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = &XmlSitemapReader::OnStart;
    sax.endElementNs = &XmlSitemapReader::OnEnd;
    sax.characters = &XmlSitemapReader::OnText;
    sax.cdataBlock = &XmlSitemapReader::OnText;
    sax.serror = &XmlSitemapReader::OnError;
    sax.getEntity = &XmlSitemapReader::OnEntity;

    ctxt_ = xmlCreatePushParserCtxt(&sax, this, nullptr, 0, nullptr);
    if (!ctxt_) {
        file_.Fail(kNoMemory);
        return;
    }
    // NONET: nothing is ever fetched. No NOENT, no DTDLOAD: a document type
    // is passed over.
    xmlCtxtUseOptions(ctxt_, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    std::size_t at = 0;
    // Each piece is at most kChunk, so the int cast holds; pushing stops as soon as an error is
    // recorded.
    while (at < xml.size() && file_.error.empty()) {
        const std::size_t n = std::min(kChunk, xml.size() - at);
        xmlParseChunk(ctxt_, xml.data() + at, static_cast<int>(n), 0);
        at += n;
    }
    // The final call with terminate set lets libxml2 check that the document ends properly; it is
    // skipped once an error is recorded.
    if (file_.error.empty()) xmlParseChunk(ctxt_, nullptr, 0, 1);
    // A document libxml2 found malformed, or one still inside an element, fails here even when no
    // callback reported anything.
    if (!ctxt_->wellFormed) file_.Fail(VARNOLT_TR("SitemapReader", "the XML is broken"));
    if (depth_ != 0) file_.Fail(VARNOLT_TR("SitemapReader", "the XML ends early"));
    if (ctxt_->myDoc) xmlFreeDoc(ctxt_->myDoc);
    xmlFreeParserCtxt(ctxt_);
    // Cleared so that a later Fail does not call xmlStopParser on the freed context.
    ctxt_ = nullptr;
}

void ReadTextSitemap(std::string_view text, const SitemapLimits& limits, SitemapFile& file) {
    file.kind = SitemapKind::Text;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        // Each CR and each LF ends a line, so a CR LF pair leaves an empty line between them; that
        // line is skipped but still counted in lineNumber.
        const std::size_t end = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        line = TrimView(line);
        if (line.empty()) continue;
        // A single line that is not an http or https URL, in any letter case, rejects the whole
        // file and ends reading.
        if (!StartsWithNoCase(line, "http://") && !StartsWithNoCase(line, "https://")) {
            file.Fail(Words(VARNOLT_TR("SitemapReader", "it is not a sitemap (line %1 is no http or https URL)"),
                            static_cast<std::int64_t>(lineNumber)));
            return;
        }
        // Over-long lines and lines past maxEntries are counted as passed over, and reading goes
        // on, so a later bad line still fails the file.
        if (line.size() > limits.maxLocBytes || file.urls.size() >= limits.maxEntries) {
            ++file.passedOver;
            continue;
        }
        file.urls.push_back({std::string(line), {}, {}, {}});
    }
}

} // namespace

bool LooksGzipped(std::string_view bytes) {
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1F &&
           static_cast<unsigned char>(bytes[1]) == 0x8B;
}

SitemapFile ReadSitemap(std::string_view bytes, const SitemapLimits& limits) {
    SitemapFile file;
    std::string inflated;
    // For gzip data the limit applies to the inflated size; otherwise it applies to the raw size.
    if (LooksGzipped(bytes)) {
        UserText error = Gunzip(bytes, limits.maxFileBytes, inflated);
        if (!error.Empty()) {
            file.Fail(std::move(error));
            return file;
        }
        bytes = inflated;
    } else if (bytes.size() > limits.maxFileBytes) {
        file.error = "the sitemap is larger than " + std::to_string(limits.maxFileBytes) + " bytes";
        return file;
    }
    // The byte order mark and white space are stripped only to test for emptiness and pick the
    // format. The XML parser still gets every byte, while the text reader gets the trimmed view.
    std::string_view start = bytes;
    if (start.substr(0, 3) == "\xEF\xBB\xBF") start.remove_prefix(3);
    start = TrimView(start);
    if (start.empty()) {
        file.error = "the sitemap is empty";
        return file;
    }
    // A first significant character of '<' selects XML; anything else is read as a list of URLs.
    if (start.front() == '<') {
        XmlSitemapReader(file, limits).Parse(bytes);
    } else {
        ReadTextSitemap(start, limits, file);
    }
    return file;
}

} // namespace varnolt
