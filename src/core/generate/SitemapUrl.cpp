#include "generate/SitemapUrl.h"

#include "text/Case.h"
#include "text/Format.h"

namespace varnolt {

bool IsSitemapUrl(std::string_view url) {
    if (StartsWithNoCase(url, "http://")) return url.size() > 7;
    if (StartsWithNoCase(url, "https://")) return url.size() > 8;
    return false;
}

UserText LeftOutText(std::int64_t count) {
    // English says "1 item" and "2 items" without plural forms of its own.
    if (count == 1)
        return VARNOLT_TR("Generate", "Left out 1 item whose URL is empty or not an http or https address.");
    return Counted(VARNOLT_TR_N("Generate", "Left out %Ln items whose URL is empty or not an http or https address."),
                   count);
}

} // namespace varnolt
