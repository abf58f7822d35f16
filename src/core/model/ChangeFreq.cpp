#include "model/ChangeFreq.h"

#include "text/Case.h"
#include "text/TextUtil.h"

namespace varnolt {

std::optional<std::string> NormaliseChangeFreq(std::string_view text) {
    const std::string word = TrimSpaces(text);
    for (const char* known : kChangeFreqWords)
        if (EqualsNoCase(word, known)) return std::string(known);
    return std::nullopt;
}

} // namespace varnolt
