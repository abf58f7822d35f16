// The crawler's link finder: the input's first line is the page's URL, the
// rest its HTML. Every link, image and language alternate found must be an
// http(s) URL, within the per-page caps. When the page URL
// is one libcurl reads, each line of the HTML is also resolved as a link
// against it, by the string shortcut and by libcurl's URL API alone, which
// must give the same text.

#include <optional>
#include <string>

#include "FuzzInput.h"
#include "net/HtmlLinks.h"
#include "net/UrlParts.h"

using namespace varnolt;

namespace {

constexpr std::size_t kMaxCheckedLines = 64;
constexpr std::size_t kMaxCheckedLineLength = 1024;

bool WebURL(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto [firstLine, html] = fuzz::SplitFirstLine(fuzz::AsText(data, size));
    const std::string pageURL(firstLine);

    const PageLinks page = ReadPageLinks(html, pageURL);
    for (const std::string& link : page.links) {
        if (!WebURL(link)) fuzz::Fail("a link found is not an http(s) URL");
    }
    if (page.extras.images.size() > kMaxPageImages || page.extras.alternates.size() > kMaxPageAlternates)
        fuzz::Fail("more images or alternates than a page may give");
    for (const std::string& image : page.extras.images)
        if (!WebURL(image)) fuzz::Fail("an image found is not an http(s) URL");
    for (const LanguageAlternate& alternate : page.extras.alternates)
        if (!WebURL(alternate.href) || alternate.hreflang.empty()) fuzz::Fail("an alternate is not a web address");

    // An empty link stands for the page itself.
    if (!ResolveLinkWithURLAPI(pageURL, "")) return 0;
    const LinkResolver resolver(pageURL);
    std::string_view rest = html;
    for (std::size_t n = 0; n < kMaxCheckedLines && !rest.empty(); ++n) {
        auto [line, next] = fuzz::SplitFirstLine(rest);
        rest = next;
        if (line.size() > kMaxCheckedLineLength) continue;
        const std::string link(line);
        const std::optional<std::string> shortcut = resolver.Resolve(link);
        const std::optional<std::string> full = ResolveLinkWithURLAPI(pageURL, link);
        if (shortcut != full) {
            std::fprintf(stderr, "base [%s] link [%s]: shortcut [%s], URL API [%s]\n", pageURL.c_str(), link.c_str(),
                         shortcut ? shortcut->c_str() : "none", full ? full->c_str() : "none");
            fuzz::Fail("the string shortcut and the URL API resolve a link differently");
        }
        if (shortcut && !WebURL(*shortcut)) fuzz::Fail("a resolved link is not an http(s) URL");
    }
    return 0;
}
