#include "project/ProjectReader.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <mutex>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include "model/DorvaneProject.h"
#include "project/ProjectFields.h"
#include "project/ProjectFileError.h"
#include "project/ValueText.h"

namespace varnolt {
namespace {

constexpr std::size_t kReadChunk = 1 << 20;

std::string_view View(const xmlChar* s) { return reinterpret_cast<const char*>(s); }

std::string TrimMessage(const char* message) {
    std::string m = message ? message : "";
    while (!m.empty() && (m.back() == '\n' || m.back() == '\r' || m.back() == ' ')) m.pop_back();
    return m;
}

class Reader {
public:
    Reader(DorvaneProject& project, const std::string& fileName)
        : project_(project), fileName_(fileName) {}
    ~Reader() {
        if (ctxt_) xmlFreeParserCtxt(ctxt_);
        if (fd_ >= 0) ::close(fd_);
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    void Run();

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw ProjectFileError("Could not read project file \"" + fileName_ + "\": " + what);
    }
    // The file yielded no project element at all: as with an empty document,
    // the three leading text settings read as empty and the first converted
    // setting is the one that fails.
    [[noreturn]] void FailWithoutProject(const std::string& reason) {
        project_.SetIgnoreURLs("");
        project_.SetValidExtensions("");
        project_.SetLastReport("");
        Fail(reason);
    }

    static int ReadCallback(void* context, char* out, int len);
    static int CloseCallback(void*) { return 0; }
    static void StartElement(void* ctx, const xmlChar* localname, const xmlChar* prefix,
                             const xmlChar* uri, int nbNamespaces, const xmlChar** namespaces,
                             int nbAttributes, int nbDefaulted, const xmlChar** attributes);
    static void EndElement(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*);
    static void StructuredError(void* ctx, xmlErrorPtr error);
    static xmlEntityPtr GetEntity(void*, const xmlChar* name) {
        // Only the five predefined entities exist: entities declared in a
        // document type are never expanded.
        return xmlGetPredefinedEntity(name);
    }

    void OnStart(const xmlChar* localname, const xmlChar* prefix, int nbAttributes,
                 const xmlChar** attributes);
    void ReadSettings(int nbAttributes, const xmlChar** attributes);
    void ReadItem(int nbAttributes, const xmlChar** attributes);
    void Stop(std::string failure) {
        if (failure_.empty()) failure_ = std::move(failure);
        xmlStopParser(ctxt_);
    }
    long Line() const { return ctxt_ ? xmlSAX2GetLineNumber(ctxt_) : 0; }

    DorvaneProject& project_;
    const std::string& fileName_;
    xmlParserCtxtPtr ctxt_ = nullptr;
    int fd_ = -1;
    std::vector<char> buffer_;
    std::size_t bufferPos_ = 0;
    std::size_t bufferLen_ = 0;
    int readErrno_ = 0;

    long depth_ = 0;
    bool rootSeen_ = false;
    std::string rootName_;
    std::int64_t itemNumber_ = 0;
    std::string failure_;
    std::string xmlError_;
    long xmlErrorLine_ = 0;

    // Item attribute names by position in the previous item; libxml2 hands
    // out the same interned name pointers, so this saves the name lookups.
    std::array<const xmlChar*, 32> seenNames_{};
    std::array<int, 32> seenFields_{};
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
    const std::size_t k =
        std::min(static_cast<std::size_t>(len), r->bufferLen_ - r->bufferPos_);
    std::memcpy(out, r->buffer_.data() + r->bufferPos_, k);
    r->bufferPos_ += k;
    return static_cast<int>(k);
}

void Reader::StartElement(void* ctx, const xmlChar* localname, const xmlChar* prefix,
                          const xmlChar*, int, const xmlChar**, int nbAttributes, int,
                          const xmlChar** attributes) {
    auto* r = static_cast<Reader*>(ctx);
    try {
        r->OnStart(localname, prefix, nbAttributes, attributes);
    } catch (const std::bad_alloc&) {
        r->Stop("not enough memory at item " + std::to_string(r->itemNumber_));
    } catch (const std::exception& e) {
        r->Stop(e.what());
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

void Reader::OnStart(const xmlChar* localname, const xmlChar* prefix, int nbAttributes,
                     const xmlChar** attributes) {
    ++depth_;
    if (depth_ == 1) {
        rootSeen_ = true;
        rootName_ = prefix ? std::string(View(prefix)) + ":" + std::string(View(localname))
                           : std::string(View(localname));
        if (prefix || View(localname) != kProjectRootName) {
            xmlStopParser(ctxt_);
            return;
        }
        ReadSettings(nbAttributes, attributes);
    } else if (depth_ == 2 && !prefix && View(localname) == kProjectItemName) {
        ReadItem(nbAttributes, attributes);
    }
}

void Reader::ReadSettings(int nbAttributes, const xmlChar** attributes) {
    const auto& order = ProjectSettingsReadOrder();
    std::array<std::string_view, kProjectSettingCount> values{};
    std::string_view xmlNamespace;
    for (int i = 0; i < nbAttributes; ++i) {
        const xmlChar** a = attributes + 5 * i;
        if (a[1]) continue; // prefixed: not one of ours
        const std::string_view name = View(a[0]);
        const std::string_view value(reinterpret_cast<const char*>(a[3]),
                                     static_cast<std::size_t>(a[4] - a[3]));
        if (name == kXMLNamespaceAttribute) {
            xmlNamespace = value;
            continue;
        }
        for (std::size_t k = 0; k < kProjectSettingCount; ++k) {
            if (name == order[k]->name) {
                values[k] = value;
                break;
            }
        }
    }
    for (std::size_t k = 0; k < kProjectSettingCount; ++k) {
        const ProjectSetting& s = *order[k];
        const std::string_view v = values[k];
        switch (s.kind) {
        case ProjectSetting::Kind::Text:
            (project_.*s.setText)(std::string(v));
            break;
        case ProjectSetting::Kind::Bool: {
            const auto b = ParseBool(v);
            if (!b)
                return Stop("attribute \"" + std::string(s.name) + "\" is not True or False (" +
                            QuoteForMessage(v) + ")");
            (project_.*s.setBool)(*b);
            break;
        }
        case ProjectSetting::Kind::Date: {
            const auto d = DateTime::FromText(v);
            if (!d)
                return Stop("attribute \"" + std::string(s.name) + "\" is not a date (" +
                            QuoteForMessage(v) + ")");
            (project_.*s.setDate)(*d);
            break;
        }
        }
    }
    project_.SetXMLNamespace(std::string(xmlNamespace));
}

void Reader::ReadItem(int nbAttributes, const xmlChar** attributes) {
    ++itemNumber_;
    if (itemNumber_ > std::numeric_limits<std::int32_t>::max())
        return Stop("more items than a site map can hold");

    std::array<std::string_view, kItemFieldCount> values{};
    std::array<bool, kItemFieldCount> present{};
    for (int i = 0; i < nbAttributes; ++i) {
        const xmlChar** a = attributes + 5 * i;
        if (a[1]) continue;
        int field = -1;
        const std::size_t slot = static_cast<std::size_t>(i);
        if (slot < seenNames_.size() && seenNames_[slot] == a[0]) {
            field = seenFields_[slot];
        } else {
            const std::string_view name = View(a[0]);
            for (int f = 0; f < kItemFieldCount; ++f) {
                if (name == kItemFieldNames[static_cast<std::size_t>(f)]) {
                    field = f;
                    break;
                }
            }
            if (slot < seenNames_.size()) {
                seenNames_[slot] = a[0];
                seenFields_[slot] = field;
            }
        }
        if (field < 0) continue;
        values[static_cast<std::size_t>(field)] = std::string_view(
            reinterpret_cast<const char*>(a[3]), static_cast<std::size_t>(a[4] - a[3]));
        present[static_cast<std::size_t>(field)] = true;
    }

    auto failItem = [&](int field, const char* expected) {
        const char* name = kItemFieldNames[static_cast<std::size_t>(field)];
        const std::string_view v = values[static_cast<std::size_t>(field)];
        std::string what = "item " + std::to_string(itemNumber_) + " (line " +
                           std::to_string(Line()) + "): attribute \"" + name + "\" ";
        what += present[static_cast<std::size_t>(field)]
                    ? std::string("is not ") + expected + " (" + QuoteForMessage(v) + ")"
                    : std::string("is missing");
        Stop(std::move(what));
    };

    auto item = std::make_shared<cvSiteMapItem>();
    item->SetChangeFreq(std::string(values[kItemChangeFreq]));
    item->SetDescription(std::string(values[kItemDescription]));
    item->SetDetails(std::string(values[kItemDetails]));
    item->SetKeywords(std::string(values[kItemKeywords]));
    item->SetLastMod(std::string(values[kItemLastMod]));
    item->SetLinkFoundOn(std::string(values[kItemLinkFoundOn]));
    const auto onGoogle = ParseBool(values[kItemOnGoogle]);
    if (!onGoogle) return failItem(kItemOnGoogle, "True or False");
    item->SetOnGoogle(*onGoogle);
    const auto onYahoo = ParseBool(values[kItemOnYahoo]);
    if (!onYahoo) return failItem(kItemOnYahoo, "True or False");
    item->SetOnYahoo(*onYahoo);
    const auto pageSize = ParseInteger(values[kItemPageSize], std::numeric_limits<std::int32_t>::min(),
                                       std::numeric_limits<std::int32_t>::max());
    if (!pageSize) return failItem(kItemPageSize, "a 32-bit whole number");
    item->SetPageSize(static_cast<std::int32_t>(*pageSize));
    const auto priority = ParseInteger(values[kItemPriority], 0, 255);
    if (!priority) return failItem(kItemPriority, "a whole number from 0 to 255");
    item->SetPriority(static_cast<std::uint8_t>(*priority));
    item->SetStatus(std::string(values[kItemStatus]));
    item->SetTitle(std::string(values[kItemTitle]));
    item->SetURL(std::string(values[kItemURL]));
    project_.SiteMap().Add(std::move(item));
}

void Reader::Run() {
    static std::once_flag initOnce;
    std::call_once(initOnce, [] { xmlInitParser(); });

    fd_ = ::open(fileName_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) FailWithoutProject(std::strerror(errno));
    struct stat st {};
    if (::fstat(fd_, &st) != 0) FailWithoutProject(std::strerror(errno));
    if (S_ISDIR(st.st_mode)) FailWithoutProject("it is a folder");
    buffer_.resize(kReadChunk);

    xmlSAXHandler sax;
    std::memset(&sax, 0, sizeof sax);
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = &Reader::StartElement;
    sax.endElementNs = &Reader::EndElement;
    sax.serror = &Reader::StructuredError;
    sax.getEntity = &Reader::GetEntity;

    ctxt_ = xmlCreateIOParserCtxt(&sax, this, &Reader::ReadCallback, &Reader::CloseCallback, this,
                                  XML_CHAR_ENCODING_NONE);
    if (!ctxt_) FailWithoutProject("not enough memory to read it");
    // NOENT: character and predefined references arrive decoded (declared
    // entities never resolve, see GetEntity). HUGE: long report texts are
    // allowed. NONET: nothing is ever fetched.
    xmlCtxtUseOptions(ctxt_, XML_PARSE_NOENT | XML_PARSE_HUGE | XML_PARSE_NONET);
    xmlParseDocument(ctxt_);

    if (!failure_.empty()) Fail(failure_);
    if (!rootSeen_) {
        std::string reason;
        if (readErrno_ != 0) {
            reason = std::strerror(readErrno_);
        } else if (st.st_size == 0) {
            reason = "the file is empty";
        } else {
            reason = "it is not a readable XML document";
            if (!xmlError_.empty())
                reason += " (line " + std::to_string(xmlErrorLine_) + ": " + xmlError_ + ")";
        }
        FailWithoutProject(reason);
    }
    if (rootName_ != kProjectRootName)
        FailWithoutProject("it is not a Sitemap Varnolt project (its root element is \"" +
                           rootName_ + "\")");
    if (readErrno_ != 0) Fail(std::strerror(readErrno_));
    if (!xmlError_.empty())
        Fail("the XML is broken at line " + std::to_string(xmlErrorLine_) + ": " + xmlError_);
    if (!ctxt_->wellFormed) Fail("the XML is broken");
}

} // namespace

void ReadProjectFile(DorvaneProject& project, const std::string& fileName) {
    Reader reader(project, fileName);
    reader.Run();
}

} // namespace varnolt
