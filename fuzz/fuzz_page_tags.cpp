// The page tag readers on any HTML: title, meta keywords and description,
// and the host name of the input's first line taken as a URL. The title
// loses its tabs and line breaks; every result is a part of the input.

#include <string>

#include "FuzzInput.h"
#include "text/PageTags.h"

using namespace varnolt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view html = fuzz::AsText(data, size);

    const std::string title = GetTitleTag(html);
    if (title.find_first_of("\t\r\n") != std::string::npos) fuzz::Fail("the title keeps a tab or line break");
    if (title.size() > html.size()) fuzz::Fail("the title is longer than the page");

    const std::string keywords = GetMetaKeywords(html);
    const std::string description = GetMetaDescription(html);
    if (keywords.size() > html.size() || description.size() > html.size())
        fuzz::Fail("a meta text is longer than the page");

    const std::string_view url = fuzz::SplitFirstLine(html).first;
    if (GetHostName(url).size() > url.size()) fuzz::Fail("the host name is longer than the URL");
    return 0;
}
