// The page reader's start-tag scanner on arbitrary bytes. Every tag and
// attribute it gives must lie within the page, a tag's name must start with
// a letter, the head once ended must stay ended, the end must stay the end,
// and reading an attribute's character references must not fail; a value
// without "&" must come out as written.

#include <string>

#include "FuzzInput.h"
#include "net/HtmlStartTags.h"

using namespace varnolt;

namespace {

bool Within(std::string_view part, std::string_view whole) {
    return part.empty() || (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view html = fuzz::AsText(data, size);
    HtmlStartTags tags(html);
    bool headEnded = false;
    while (tags.Next()) {
        if (tags.Name().empty() || !IsLetter(tags.Name().front()) || !Within(tags.Name(), html))
            fuzz::Fail("a tag name that is no name of this page");
        if (headEnded && tags.InHead()) fuzz::Fail("the head opened again");
        headEnded = !tags.InHead();
        for (const HtmlAttribute& attribute : tags.Attributes()) {
            if (attribute.name.empty() || !Within(attribute.name, html) || !Within(attribute.value, html))
                fuzz::Fail("an attribute outside the page");
            if (tags.Find(attribute.name) == nullptr) fuzz::Fail("an attribute not found by its own name");
            const std::string decoded = DecodeAttributeValue(attribute.value);
            if (attribute.value.find('&') == std::string_view::npos && decoded != attribute.value)
                fuzz::Fail("a value without references changed");
        }
    }
    if (tags.Next()) fuzz::Fail("a tag after the end");
    return 0;
}
