#include "project/ProjectReader.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include "model/DorvaneProject.h"
#include "platform/SecretMemory.h"
#include "project/ProjectFields.h"
#include "project/ProjectFileError.h"
#include "project/SimpleXmlScanner.h"
#include "project/ValueText.h"
#include "text/UrlText.h"
#include "text/XmlLibrary.h"

namespace varnolt {
namespace {

constexpr std::size_t kReadChunk = 1 << 20;

std::string_view View(const xmlChar* s) { return reinterpret_cast<const char*>(s); }

std::string TrimMessage(const char* message) {
    std::string m = message ? message : "";
    while (!m.empty() && (m.back() == '\n' || m.back() == '\r' || m.back() == ' ')) m.pop_back();
    return m;
}

// Turns elements into settings and items. Fed by either parser.
class ProjectContent : public SimpleXmlHandler {
public:
    explicit ProjectContent(DorvaneProject& project) : project_(project) {}

    bool StartElement(std::size_t depth, std::string_view name, const std::vector<XmlAttribute>& attributes) override;
    void EndElement(std::size_t) override {}
    // Hands the last item its alternates and images, and the project its
    // crawl notes; call once the whole document is read.
    void Finish() {
        TakeExtras();
        project_.SetCrawlNotes(std::move(notes_));
    }

    // The line for error messages, when the parser knows it.
    std::function<long()> line;

    bool rootSeen = false;
    std::string rootName;
    UserText failure; // why reading stopped; empty while it goes on

private:
    bool ReadSettings(const std::vector<XmlAttribute>& attributes);
    bool ReadItem(const std::vector<XmlAttribute>& attributes);
    void ReadCrawlNote(const std::vector<XmlAttribute>& attributes);
    void ReadItemChild(std::string_view name, const std::vector<XmlAttribute>& attributes);
    void TakeExtras();
    bool Stop(UserText what) {
        if (failure.Empty()) failure = std::move(what);
        return false;
    }

    DorvaneProject& project_;
    std::int64_t itemNumber_ = 0;
    std::vector<CrawlNote> notes_;
    // Field of each attribute position in the previous item: items carry
    // their attributes in the same order, so one comparison usually finds it.
    std::array<int, 32> seenFields_{};
    // The item whose child elements are being read, and what they gave so
    // far: handed over whole when the next item (or the end) comes.
    cvSiteMapItem* extrasItem_ = nullptr;
    PageExtras extras_;
};

class Reader {
public:
    Reader(DorvaneProject& project, const std::string& fileName, bool allowFast)
        : project_(project), fileName_(fileName), allowFast_(allowFast) {}
    ~Reader() {
        if (ctxt_) {
            // Entity declarations make libxml2 build a document of its own
            // even here; a parse that fails inside the document type leaves
            // it behind.
            if (ctxt_->myDoc) xmlFreeDoc(ctxt_->myDoc);
            xmlFreeParserCtxt(ctxt_);
        }
        if (fd_ >= 0) ::close(fd_);
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    ProjectParser Run();

private:
    // `what`: the system's or the parser's words, or a marked reason.
    [[noreturn]] void Fail(TextArg what) const {
        throw ProjectFileError(
            Words(VARNOLT_TR("ProjectFile", "Could not read project file \"%1\": %2"), fileName_, std::move(what)));
    }
    // The reason with a line number and the parser's words.
    [[noreturn]] void FailAtLine(TextId reason, long line, const std::string& what) const {
        throw ProjectFileError(Words(reason, fileName_, line, what));
    }
    // The file yielded no project element at all: as with an empty document,
    // the three leading text settings read as empty and the first converted
    // setting is the one that fails.
    void ClearLeadingSettings() {
        project_.SetIgnoreURLs("");
        project_.SetValidExtensions("");
        project_.SetLastReport("");
    }
    [[noreturn]] void FailWithoutProject(TextArg reason) {
        ClearLeadingSettings();
        Fail(std::move(reason));
    }

    void RunLibxml2();
    static int ReadCallback(void* context, char* out, int len);
    static int CloseCallback(void*) { return 0; }
    static void StartElement(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar* uri,
                             int nbNamespaces, const xmlChar** namespaces, int nbAttributes, int nbDefaulted,
                             const xmlChar** attributes);
    static void EndElement(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*);
    static void StructuredError(void* ctx, xmlErrorPtr error);
    static xmlEntityPtr GetEntity(void*, const xmlChar* name) {
        // Only the five predefined entities exist: entities declared in a
        // document type are never expanded.
        return xmlGetPredefinedEntity(name);
    }

    DorvaneProject& project_;
    const std::string& fileName_;
    const bool allowFast_;
    std::unique_ptr<ProjectContent> content_;
    xmlParserCtxtPtr ctxt_ = nullptr;
    int fd_ = -1;
    std::vector<char> buffer_;
    std::size_t bufferPos_ = 0;
    std::size_t bufferLen_ = 0;
    int readErrno_ = 0;
    std::size_t depth_ = 0;
    std::vector<XmlAttribute> attributes_;
    std::string xmlError_;
    long xmlErrorLine_ = 0;
};

int Reader::ReadCallback(void* context, char* out, int len) {
    auto* r = static_cast<Reader*>(context);
    if (len <= 0) return 0;
    if (r->bufferPos_ == r->bufferLen_) {
        ssize_t n;
        do {
            n = ::read(r->fd_, r->buffer_.data(), r->buffer_.size());
        } while (n < 0 && errno == EINTR);
        if (n < 0) {
            r->readErrno_ = errno;
            return -1;
        }
        if (n == 0) return 0;
        r->bufferPos_ = 0;
        r->bufferLen_ = static_cast<std::size_t>(n);
    }
    const std::size_t k = std::min(static_cast<std::size_t>(len), r->bufferLen_ - r->bufferPos_);
    std::memcpy(out, r->buffer_.data() + r->bufferPos_, k);
    r->bufferPos_ += k;
    return static_cast<int>(k);
}

void Reader::StartElement(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar*, int,
                          const xmlChar**, int nbAttributes, int, const xmlChar** attributes) {
    auto* r = static_cast<Reader*>(ctx);
    ++r->depth_;
    // Only the root and its children matter; prefixed names are never ours.
    if (r->depth_ > 3 || (r->depth_ >= 2 && prefix)) return;
    try {
        std::string qualified;
        std::string_view name = View(localname);
        if (prefix) {
            qualified = std::string(View(prefix)) + ":" + std::string(name);
            name = qualified;
        }
        r->attributes_.clear();
        for (int i = 0; i < nbAttributes; ++i) {
            const xmlChar** a = attributes + 5 * i;
            if (a[1]) continue;
            r->attributes_.push_back({View(a[0]), std::string_view(reinterpret_cast<const char*>(a[3]),
                                                                   static_cast<std::size_t>(a[4] - a[3]))});
        }
        if (!r->content_->StartElement(r->depth_, name, r->attributes_)) xmlStopParser(r->ctxt_);
    } catch (const std::bad_alloc&) {
        r->content_->failure = VARNOLT_TR("ProjectFile", "not enough memory");
        xmlStopParser(r->ctxt_);
    }
}

void Reader::EndElement(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) {
    --static_cast<Reader*>(ctx)->depth_;
}

void Reader::StructuredError(void* ctx, xmlErrorPtr error) {
    auto* r = static_cast<Reader*>(ctx);
    if (!error || !r->xmlError_.empty()) return;
    // Fatal errors end the parse. An undeclared entity is only a warning when
    // the document names an outside DTD, but its text would silently go
    // missing, so it fails the load too.
    if (error->level == XML_ERR_FATAL || error->code == XML_WAR_UNDECLARED_ENTITY) {
        try {
            r->xmlError_ = TrimMessage(error->message);
            if (r->xmlError_.empty()) r->xmlError_ = "error " + std::to_string(error->code);
        } catch (...) {
            r->xmlError_ = "?";
        }
        r->xmlErrorLine_ = error->line;
        if (error->code == XML_WAR_UNDECLARED_ENTITY) xmlStopParser(r->ctxt_);
    }
}

bool ProjectContent::StartElement(std::size_t depth, std::string_view name,
                                  const std::vector<XmlAttribute>& attributes) {
    if (depth == 1) {
        rootSeen = true;
        rootName = std::string(name);
        if (name != kProjectRootName) return false;
        return ReadSettings(attributes);
    }
    if (depth == 2) {
        TakeExtras();
        if (name == kProjectItemName) return ReadItem(attributes);
        if (name == kCrawlNoteName) ReadCrawlNote(attributes);
        return true;
    }
    if (depth == 3 && extrasItem_) ReadItemChild(name, attributes);
    return true;
}

void ProjectContent::ReadItemChild(std::string_view name, const std::vector<XmlAttribute>& attributes) {
    auto value = [&](const char* attribute) {
        for (const auto& [n, v] : attributes)
            if (n == attribute) return v;
        return std::string_view();
    };
    if (name == kItemAlternateName) {
        const std::string_view lang = value(kItemAlternateLang);
        const std::string_view href = value(kItemAlternateHref);
        if (!lang.empty() && !href.empty()) extras_.alternates.push_back({std::string(lang), std::string(href)});
    } else if (name == kItemImageName) {
        const std::string_view loc = value(kItemImageLoc);
        if (!loc.empty()) extras_.images.emplace_back(loc);
    }
}

// Moves the texts into a vector of exactly their number, leaving `from`
// empty with its room kept for the next item: one allocation per list
// rather than one per growth step.
template <typename T>
std::vector<T> TakeExact(std::vector<T>& from) {
    std::vector<T> out;
    out.reserve(from.size());
    for (T& value : from) out.push_back(std::move(value));
    from.clear();
    return out;
}

void ProjectContent::TakeExtras() {
    if (extrasItem_ && !extras_.Empty()) {
        if (!extras_.alternates.empty()) extrasItem_->SetAlternates(TakeExact(extras_.alternates));
        if (!extras_.images.empty()) extrasItem_->SetImages(TakeExact(extras_.images));
    }
    extras_.alternates.clear();
    extras_.images.clear();
    extrasItem_ = nullptr;
}

// A note of a kind this version does not know, or without a URL, is passed
// over: notes only explain, nothing depends on them.
void ProjectContent::ReadCrawlNote(const std::vector<XmlAttribute>& attributes) {
    CrawlNote note;
    std::optional<CrawlNoteKind> kind;
    for (const auto& [name, value] : attributes) {
        if (name == "URL")
            note.url = std::string(value);
        else if (name == "Kind")
            kind = CrawlNoteKindFromName(value);
        else if (name == "Detail")
            note.detail = std::string(value);
    }
    if (!kind || note.url.empty()) return;
    note.kind = *kind;
    notes_.push_back(std::move(note));
}

bool ProjectContent::ReadSettings(const std::vector<XmlAttribute>& attributes) {
    const auto& order = ProjectSettingsReadOrder();
    std::array<std::string_view, kProjectSettingCount> values{};
    std::array<bool, kProjectSettingCount> present{};
    const auto& optional = OptionalProjectSettings();
    std::array<std::string_view, kOptionalProjectSettingCount> optionalValues{};
    for (const auto& [name, value] : attributes) {
        bool matched = false;
        for (std::size_t k = 0; k < optional.size() && !matched; ++k) {
            if (name == optional[k].name) {
                optionalValues[k] = value;
                matched = true;
            }
        }
        if (matched) continue;
        for (std::size_t k = 0; k < kProjectSettingCount; ++k) {
            if (name == order[k]->name) {
                values[k] = value;
                present[k] = true;
                break;
            }
        }
    }
    for (std::size_t k = 0; k < kProjectSettingCount; ++k) {
        const ProjectSetting& s = *order[k];
        const std::string_view v = present[k] || !s.defaultWhenMissing ? values[k] : s.defaultWhenMissing;
        switch (s.kind) {
        case ProjectSetting::Kind::Text: (project_.*s.setText)(std::string(v)); break;
        case ProjectSetting::Kind::Bool: {
            const auto b = ParseBool(v);
            if (!b)
                return Stop(Words(VARNOLT_TR("ProjectFile", "attribute \"%1\" is not True or False (%2)"), s.name,
                                  QuoteForMessage(v)));
            (project_.*s.setBool)(*b);
            break;
        }
        case ProjectSetting::Kind::Date: {
            const auto d = DateTime::FromText(v);
            if (!d)
                return Stop(Words(VARNOLT_TR("ProjectFile", "attribute \"%1\" is not a date (%2)"), s.name,
                                  QuoteForMessage(v)));
            (project_.*s.setDate)(*d);
            break;
        }
        }
    }
    for (std::size_t k = 0; k < optional.size(); ++k) (project_.*optional[k].set)(std::string(optionalValues[k]));
    if (!project_.FTPPassword().empty()) KeepSecretsOutOfCoreDumps();
    return true;
}

bool ProjectContent::ReadItem(const std::vector<XmlAttribute>& attributes) {
    ++itemNumber_;
    if (itemNumber_ > std::numeric_limits<std::int32_t>::max())
        return Stop(VARNOLT_TR("ProjectFile", "more items than a site map can hold"));

    std::array<std::string_view, kItemFieldCount> values{};
    std::array<bool, kItemFieldCount> present{};
    for (std::size_t slot = 0; slot < attributes.size(); ++slot) {
        const auto& [name, value] = attributes[slot];
        int field = slot < seenFields_.size() ? seenFields_[slot] : -1;
        if (field < 0 || name != kItemFieldNames[static_cast<std::size_t>(field)]) {
            field = -1;
            for (int f = 0; f < kItemFieldCount; ++f) {
                if (name == kItemFieldNames[static_cast<std::size_t>(f)]) {
                    field = f;
                    break;
                }
            }
            if (slot < seenFields_.size()) seenFields_[slot] = field;
        }
        if (field < 0) continue;
        values[static_cast<std::size_t>(field)] = value;
        present[static_cast<std::size_t>(field)] = true;
    }

    // `expected`: what the attribute should hold ("True or False").
    auto failItem = [&](int field, TextId expected) {
        const char* name = kItemFieldNames[static_cast<std::size_t>(field)];
        const std::string_view v = values[static_cast<std::size_t>(field)];
        const long at = line ? line() : 0;
        if (!present[static_cast<std::size_t>(field)])
            return Stop(Words(VARNOLT_TR("ProjectFile", "item %1 (line %2): attribute \"%3\" is missing"), itemNumber_,
                              at, name));
        return Stop(Words(VARNOLT_TR("ProjectFile", "item %1 (line %2): attribute \"%3\" is not %4 (%5)"), itemNumber_,
                          at, name, expected, QuoteForMessage(v)));
    };
    constexpr TextId kTrueOrFalse = VARNOLT_TR("ProjectFile", "True or False");

    const auto onGoogle = ParseBool(values[kItemOnGoogle]);
    if (!onGoogle) return failItem(kItemOnGoogle, kTrueOrFalse);
    const auto onYahoo = ParseBool(values[kItemOnYahoo]);
    if (!onYahoo) return failItem(kItemOnYahoo, kTrueOrFalse);
    const auto pageSize = ParseInteger(values[kItemPageSize], std::numeric_limits<std::int32_t>::min(),
                                       std::numeric_limits<std::int32_t>::max());
    if (!pageSize) return failItem(kItemPageSize, VARNOLT_TR("ProjectFile", "a 32-bit whole number"));
    const auto priority = ParseInteger(values[kItemPriority], 0, 255);
    if (!priority) return failItem(kItemPriority, VARNOLT_TR("ProjectFile", "a whole number from 0 to 255"));

    // A URL with a line break or a space (written by hand, or by an older
    // build) is read as one token, percent-encoded.
    const std::string_view url = values[kItemURL];
    const bool encode = HasUrlControls(url);
    const std::string encoded = encode ? EncodeUrlControls(url) : std::string();
    SiteMapItemPtr item = cvSiteMapItem::New();
    item->SetTexts(encode ? std::string_view(encoded) : url, values[kItemTitle], values[kItemKeywords],
                   values[kItemDescription], values[kItemDetails]);
    item->SetChangeFreq(values[kItemChangeFreq]);
    item->SetLastMod(values[kItemLastMod]);
    item->SetLinkFoundOn(values[kItemLinkFoundOn]);
    item->SetStatus(values[kItemStatus]);
    item->SetOnGoogle(*onGoogle);
    item->SetOnYahoo(*onYahoo);
    item->SetPageSize(static_cast<std::int32_t>(*pageSize));
    item->SetPriority(static_cast<std::uint8_t>(*priority));
    extrasItem_ = item.get();
    project_.SiteMap().Add(std::move(item));
    return true;
}

ProjectParser Reader::Run() {
    fd_ = ::open(fileName_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) FailWithoutProject(std::strerror(errno));
    struct stat st {};
    if (::fstat(fd_, &st) != 0) FailWithoutProject(std::strerror(errno));
    if (S_ISDIR(st.st_mode)) FailWithoutProject(VARNOLT_TR("ProjectFile", "it is a folder"));

    // Files this program wrote go through the fast reader. Anything it does
    // not take, errors included, is read again from the start by libxml2,
    // which then decides.
    if (allowFast_) {
        content_ = std::make_unique<ProjectContent>(project_);
        try {
            if (ScanSimpleXml(fd_, *content_)) {
                content_->Finish();
                return ProjectParser::Fast;
            }
        } catch (const std::bad_alloc&) {
            project_.SiteMap().RemoveAll();
            Fail(VARNOLT_TR("ProjectFile", "not enough memory to hold it"));
        }
        project_.SiteMap().RemoveAll();
        if (::lseek(fd_, 0, SEEK_SET) != 0) FailWithoutProject(std::strerror(errno));
    }
    content_ = std::make_unique<ProjectContent>(project_);
    content_->line = [this] { return ctxt_ ? xmlSAX2GetLineNumber(ctxt_) : 0L; };
    RunLibxml2();

    if (!content_->failure.Empty()) Fail(NestedText(content_->failure));
    if (!content_->rootSeen) {
        if (readErrno_ != 0) FailWithoutProject(std::string(std::strerror(readErrno_)));
        if (st.st_size == 0) FailWithoutProject(VARNOLT_TR("ProjectFile", "the file is empty"));
        if (xmlError_.empty()) FailWithoutProject(VARNOLT_TR("ProjectFile", "it is not a readable XML document"));
        ClearLeadingSettings();
        FailAtLine(VARNOLT_TR("ProjectFile",
                              "Could not read project file \"%1\": it is not a readable XML document (line %2: %3)"),
                   xmlErrorLine_, xmlError_);
    }
    if (content_->rootName != kProjectRootName) {
        ClearLeadingSettings();
        throw ProjectFileError(Words(VARNOLT_TR("ProjectFile", "Could not read project file \"%1\": it is not a "
                                                               "Sitemap Varnolt project (its root element is \"%2\")"),
                                     fileName_, content_->rootName));
    }
    if (readErrno_ != 0) Fail(std::string(std::strerror(readErrno_)));
    if (!xmlError_.empty())
        FailAtLine(VARNOLT_TR("ProjectFile", "Could not read project file \"%1\": the XML is broken at line %2: %3"),
                   xmlErrorLine_, xmlError_);
    if (!ctxt_->wellFormed) Fail(VARNOLT_TR("ProjectFile", "the XML is broken"));
    content_->Finish();
    return ProjectParser::Full;
}

void Reader::RunLibxml2() {
    EnsureXmlLibrary();
    buffer_.resize(kReadChunk);

    xmlSAXHandler sax;
    std::memset(&sax, 0, sizeof sax);
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = &Reader::StartElement;
    sax.endElementNs = &Reader::EndElement;
    sax.serror = &Reader::StructuredError;
    sax.getEntity = &Reader::GetEntity;

    ctxt_ =
        xmlCreateIOParserCtxt(&sax, this, &Reader::ReadCallback, &Reader::CloseCallback, this, XML_CHAR_ENCODING_NONE);
    if (!ctxt_) FailWithoutProject(VARNOLT_TR("ProjectFile", "not enough memory to read it"));
    // NOENT: character and predefined references arrive decoded (declared
    // entities never resolve, see GetEntity). HUGE: long report texts are
    // allowed. NONET: nothing is ever fetched.
    xmlCtxtUseOptions(ctxt_, XML_PARSE_NOENT | XML_PARSE_HUGE | XML_PARSE_NONET);
    xmlParseDocument(ctxt_);
}

} // namespace

ProjectParser ReadProjectFile(DorvaneProject& project, const std::string& fileName, bool allowFast) {
    Reader reader(project, fileName, allowFast);
    return reader.Run();
}

} // namespace varnolt
