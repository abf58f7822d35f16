// The messages between the engine and its page renderer: read back whole
// however the bytes arrive, and a stream out of form is refused for good.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/RenderPool.h"
#include "net/RenderProtocol.h"

namespace varnolt {
namespace {

// The id is the largest 64-bit value, "link" is repeated to test order and repeats, and one field
// is empty. The explicit length of 17 keeps the bytes after the embedded zero, and the "12 34"
// line inside the document must be read as data, since only the field's length says where it ends.
RenderMessage Sample() {
    RenderMessage m;
    m.kind = "result";
    m.id = 18446744073709551615ull;
    m.Add("outcome", "page");
    m.Add("link", "http://host/a");
    m.Add("link", "http://host/b");
    m.Add("empty", "");
    // A document may hold anything, line ends and bytes of 0 included.
    m.Add("document", std::string("<p>\n12 34\n</p>\0\xff", 17));
    return m;
}

// Drains every complete message already fed and stops at the first other status, NeedMore or
// Broken; m is reused and copied into the vector each time.
std::vector<RenderMessage> ReadAll(RenderMessageReader& reader) {
    std::vector<RenderMessage> messages;
    RenderMessage m;
    while (reader.Next(m) == RenderMessageReader::Status::Message) messages.push_back(m);
    return messages;
}

// The same bytes are fed whole, one byte at a time and in 7-byte pieces, so headers and values are
// split across Feed calls; after each Feed every finished message is taken.
TEST(RenderProtocolTest, MessagesAreReadBackWholeHoweverTheBytesArrive) {
    const RenderMessage sample = Sample();
    RenderMessage ready;
    ready.kind = "ready";
    const std::string bytes = EncodeRenderMessage(sample) + EncodeRenderMessage(ready);
    for (std::size_t piece : {bytes.size(), std::size_t{1}, std::size_t{7}}) {
        RenderMessageReader reader;
        std::vector<RenderMessage> got;
        for (std::size_t at = 0; at < bytes.size(); at += piece) {
            reader.Feed(bytes.data() + at, std::min(piece, bytes.size() - at));
            for (RenderMessage& m : ReadAll(reader)) got.push_back(std::move(m));
        }
        ASSERT_EQ(got.size(), 2u) << piece;
        EXPECT_EQ(got[0].kind, "result");
        EXPECT_EQ(got[0].id, sample.id);
        // Fields compare as an ordered list, so both "link" values and their order must survive;
        // Field returns the first of the two.
        EXPECT_EQ(got[0].fields, sample.fields);
        EXPECT_EQ(got[0].Field("link"), "http://host/a");
        EXPECT_FALSE(got[0].Has("url"));
        EXPECT_EQ(got[1].kind, "ready");
        EXPECT_TRUE(got[1].fields.empty());
    }
}

// Headers read "kind id count" and field headers "name length", each ending in '\n', with the
// value followed by '\n'. A missing count, non-numeric id, capitalised kind or extra token breaks
// a message header. "abcd" after a length of 3 leaves no '\n' where the value should end.
TEST(RenderProtocolTest, AStreamOutOfFormIsRefusedForGood) {
    const struct {
        std::string bytes;
        std::string error;
    } cases[] = {
        {"result 1\n", "a message header is out of form"},
        {"result x 0\n", "a message header is out of form"},
        {"Result 1 0\n", "a message header is out of form"},
        {"result 1 0 extra\n", "a message header is out of form"},
        {"result 1 1\nurl three\nabc\n", "a field header is out of form"},
        {"result 1 1\nurl 3\nabcd\n", "a field does not end where its length says"},
        {std::string(100, 'a'), "a message header is too long"},
        {"result 1 1\n" + std::string(100, 'b'), "a field header is too long"},
        {"result 1 99999999\n", "a message has too many fields"},
        {"result 1 1\ndocument 99999999999\n", "a field is too long"},
    };
    for (const auto& c : cases) {
        RenderMessageReader reader;
        reader.Feed(c.bytes.data(), c.bytes.size());
        RenderMessage m;
        EXPECT_EQ(reader.Next(m), RenderMessageReader::Status::Broken) << c.bytes.substr(0, 40);
        EXPECT_EQ(reader.Error(), c.error) << c.bytes.substr(0, 40);
        // Whatever follows, the stream stays broken.
        const std::string good = EncodeRenderMessage(Sample());
        // A well-formed message fed after the break still yields Broken: a broken reader never
        // recovers.
        reader.Feed(good.data(), good.size());
        EXPECT_EQ(reader.Next(m), RenderMessageReader::Status::Broken);
    }
    // Fields each within their cap may still add up to too much.
    RenderMessageReader reader;
    // The first field is exactly at its cap and is accepted, so Next asks for more.
    std::string big = "result 1 2\ndocument " + std::to_string(kMaxRenderFieldBytes) + "\n";
    reader.Feed(big.data(), big.size());
    RenderMessage m;
    EXPECT_EQ(reader.Next(m), RenderMessageReader::Status::NeedMore);
    big.assign(kMaxRenderFieldBytes, 'x');
    // The second field's length makes the total exactly one byte over kMaxRenderMessageBytes, and
    // it is refused from its header before its bytes arrive.
    big += "\nmore " + std::to_string(kMaxRenderMessageBytes - kMaxRenderFieldBytes + 1) + "\n";
    reader.Feed(big.data(), big.size());
    EXPECT_EQ(reader.Next(m), RenderMessageReader::Status::Broken);
    EXPECT_EQ(reader.Error(), "a message is too long");
}

// A "page" outcome with status 0 is read as 200. modified is seconds since 1970, so 1000000000
// becomes Sun, 09 Sep 2001 01:46:40 GMT. The second argument of PageFromRenderResult is the byte
// cap on the document.
TEST(RenderProtocolTest, AnswersBecomeWhatTheCrawlerReads) {
    RenderMessage page;
    page.kind = "result";
    page.Add("outcome", "page");
    page.Add("status", "0");
    page.Add("url", "http://host/dir/page");
    page.Add("modified", "1000000000");
    for (const char* link :
         {"http://host/a#part", "mailto:x@example.com", "HTTP://other.test/%7euser", "javascript:go()"})
        page.Add("link", link);
    const std::string document = "<html><head><title>T</title><link rel=\"alternate\" hreflang=\"de\" "
                                 "href=\"/de/page\"></head><body><img src=\"pic.png\"></body></html>";
    page.Add("document", document);
    FetchedPage fetched = PageFromRenderResult(page, 1000);
    EXPECT_TRUE(fetched.result.Ok());
    EXPECT_EQ(fetched.result.status, 200);
    EXPECT_EQ(fetched.result.effectiveURL, "http://host/dir/page");
    EXPECT_EQ(fetched.result.lastModified, "Sun, 09 Sep 2001 01:46:40 GMT");
    EXPECT_EQ(fetched.text, document);
    EXPECT_TRUE(fetched.read);
    // Language versions and images are read from the rendered document.
    EXPECT_EQ(fetched.extras.alternates, (std::vector<LanguageAlternate>{{"de", "http://host/de/page"}}));
    EXPECT_EQ(fetched.extras.images, std::vector<std::string>{"http://host/dir/pic.png"});
    // Links as the crawler's own link finder gives them: http(s) only,
    // without fragments, escapes normalised.
    EXPECT_EQ(fetched.links, (std::vector<std::string>{"http://host/a", "http://other.test/~user"}));

    // A document over the cap is refused as a plain body over the cap is.
    fetched = PageFromRenderResult(page, 100);
    EXPECT_FALSE(fetched.result.Ok());
    EXPECT_EQ(fetched.result.Description(), "The response is larger than 100 bytes");
    EXPECT_TRUE(fetched.text.empty());

    // A redirect with status 0 becomes 302, while an explicit 301 is kept and its target stays
    // unresolved. "other" means not rendered, and load-error gives its reason as the description.
    // timeout, crashed and script-error become render failures with a prefix, and an unknown
    // outcome is reported as a crashed renderer.
    const struct {
        std::vector<std::pair<std::string, std::string>> fields;
        long status;
        std::string redirect, description, renderFailure;
        bool notRendered;
    } cases[] = {
        {{{"outcome", "page"}, {"status", "404"}}, 404, "", "HTTP 404", "", false},
        {{{"outcome", "redirect"}, {"status", "0"}, {"target", "http://host/b"}}, 302, "http://host/b", "", "", false},
        {{{"outcome", "redirect"}, {"status", "301"}, {"target", "/x"}}, 301, "/x", "", "", false},
        {{{"outcome", "other"}, {"status", "200"}, {"type", "application/pdf"}}, 200, "", "", "", true},
        {{{"outcome", "load-error"}, {"reason", "net::ERR_CONNECTION_REFUSED"}},
         0,
         "",
         "net::ERR_CONNECTION_REFUSED",
         "",
         false},
        {{{"outcome", "timeout"}, {"reason", "the page was still busy after 10 s"}},
         0,
         "",
         "",
         "Time-out: the page was still busy after 10 s",
         false},
        {{{"outcome", "crashed"}, {"reason", "the page's process was killed"}},
         0,
         "",
         "",
         "Crashed renderer: the page's process was killed",
         false},
        // What the page said reaches the report on one line, cut short.
        {{{"outcome", "script-error"}, {"reason", "Uncaught x\r\n" + std::string(400, 'y')}},
         0,
         "",
         "",
         "Script error page: Uncaught x  " + std::string(288, 'y') + "...",
         false},
        {{{"outcome", "exploded"}}, 0, "", "", "Crashed renderer: varnolt-render answered \"exploded\"", false},
    };
    // Each case sets only its own fields, so the page cannot carry a document, and none of these
    // answers may yield text.
    for (const auto& c : cases) {
        RenderMessage m;
        m.kind = "result";
        m.fields = c.fields;
        const FetchedPage got = PageFromRenderResult(m, 1000);
        const std::string outcome = m.Field("outcome");
        EXPECT_EQ(got.result.status, c.status) << outcome;
        EXPECT_EQ(got.result.redirectURL, c.redirect) << outcome;
        EXPECT_EQ(got.result.Description(), c.description) << outcome;
        EXPECT_EQ(got.renderFailure, c.renderFailure) << outcome;
        EXPECT_EQ(got.notRendered, c.notRendered) << outcome;
        EXPECT_TRUE(got.text.empty()) << outcome;
    }
}

} // namespace
} // namespace varnolt
