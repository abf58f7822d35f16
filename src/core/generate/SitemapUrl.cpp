#include "generate/SitemapUrl.h"

#include "text/Case.h"
#include "text/Format.h"

namespace varnolt {

bool IsSitemapUrl(std::string_view url) {
    if (StartsWithNoCase(url, "http://")) return url.size() > 7;
    if (StartsWithNoCase(url, "https://")) return url.size() > 8;
    return false;
}

std::string LeftOutText(std::int64_t count) {
    return "Left out " + FormatCount(count) + (count == 1 ? " item" : " items") +
           " whose URL is empty or not an http or https address.";
}

} // namespace varnolt
