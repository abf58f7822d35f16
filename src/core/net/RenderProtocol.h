#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The conversation between the engine and its page renderer, the helper
// program varnolt-render (Qt WebEngine on the offscreen platform).
//
// The engine starts the helper with one end of a Unix stream socket as its
// standard input and output; standard error stays the engine's. Options:
//   --pages N               pages rendered at once (1 to kMaxRenderPages)
//   --quiet-ms N            a page is done once no request of it started or
//                           ended for this long after it loaded
//   --timeout-ms N          a page not done by then is given up ("timeout")
//   --user-agent TEXT       added to the browser's own user agent
//   --max-document-bytes N  a larger rendered document is refused
// The helper loads pages with images, fonts, media, frames and every other
// navigation blocked: besides the page itself it fetches only the scripts,
// styles and data requests the page makes.
//
// Both directions carry messages of one form:
//   <kind> <id> <field count>\n
// followed by that many fields, each
//   <name> <length>\n<length bytes>\n
// Kinds and names are lower-case words, id and numbers decimal. A name may
// repeat ("link"). Every size is capped (below); a reader that meets more,
// or anything else out of form, treats the other side as broken.
//
// Engine to helper:
//   render <id>  url        render the page at url (http or https)
//   cancel <id>              give that page up; no result follows
//   Closing the socket asks the helper to end.
// Helper to engine:
//   ready 0      version, pages   once, when the browser is up
//   result <id>  outcome and, by outcome:
//     page          status, url (the document's own URL when the scripts
//                   are done: pushState may have moved it), modified (Unix
//                   seconds of the Last-Modified date, absent when the
//                   server gave none), link (each a[href], frame[src] and
//                   iframe[src] as the browser resolved it, rel=nofollow
//                   left out), document (the rendered HTML, UTF-8)
//     redirect      status, target: the page tried to go elsewhere (an HTTP
//                   redirect or a script setting location); the helper did
//                   not follow
//     other         status, type: no HTML document there (a download, an
//                   image, plain text); the engine fetches it plainly
//     timeout       reason: not quiet within the time-out
//     crashed       reason: the browser's page process ended
//     script-error  reason: a script failed and left a page without links
//     load-error    reason: no answer (refused connection, unknown host...)
//     too-large     reason: the document is over --max-document-bytes
namespace varnolt {

inline constexpr int kMaxRenderPages = 16;
inline constexpr std::size_t kMaxRenderHeaderLine = 64;
inline constexpr std::size_t kMaxRenderFieldName = 32;
inline constexpr std::size_t kMaxRenderFields = 200000;
inline constexpr std::size_t kMaxRenderFieldBytes = std::size_t{64} << 20;
inline constexpr std::size_t kMaxRenderMessageBytes = std::size_t{96} << 20;
// A link longer than this is left out by the helper.
inline constexpr std::size_t kMaxRenderLinkBytes = 8192;
// At most this many links of one page are passed on.
inline constexpr std::size_t kMaxRenderLinks = 100000;

struct RenderMessage {
    std::string kind;
    std::uint64_t id = 0;
    std::vector<std::pair<std::string, std::string>> fields;

    // The first field of that name; empty when there is none.
    const std::string& Field(std::string_view name) const;
    bool Has(std::string_view name) const;
    void Add(std::string name, std::string value) { fields.emplace_back(std::move(name), std::move(value)); }
};

std::string EncodeRenderMessage(const RenderMessage& message);

// Reads messages from a byte stream as it arrives, in pieces of any size.
class RenderMessageReader {
public:
    enum class Status { NeedMore, Message, Broken };

    void Feed(const char* data, std::size_t size);
    // The next whole message, NeedMore until one is complete, or Broken
    // (with Error() saying why) once the stream broke the form; it stays
    // broken.
    Status Next(RenderMessage& message);
    const std::string& Error() const { return error_; }

private:
    Status Fail(std::string why);
    // A "<word> <number>\n" or "<word> <number> <number>\n" line at pos_.
    bool ReadLine(std::size_t& pos, std::string& line);

    std::string buffer_;
    std::size_t pos_ = 0;
    std::string error_;
};

} // namespace varnolt
