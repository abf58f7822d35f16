/*
 * Maps change-frequency text, in any letter case and with spaces around, onto the seven stored
 * words and onto the names a list shows, both through kChangeFreqWords.
 */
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

TextId ChangeFreqName(std::string_view stored) {
    static constexpr TextId kNames[] = {
        VARNOLT_TR("ChangeFrequency", "Always"),  VARNOLT_TR("ChangeFrequency", "Hourly"),
        VARNOLT_TR("ChangeFrequency", "Daily"),   VARNOLT_TR("ChangeFrequency", "Weekly"),
        VARNOLT_TR("ChangeFrequency", "Monthly"), VARNOLT_TR("ChangeFrequency", "Yearly"),
        VARNOLT_TR("ChangeFrequency", "Never"),
    };
    // kNames is read at the index of the matching word, so it must list the names in
    // kChangeFreqWords' order; the assert catches only a different count.
    static_assert(std::size(kNames) == kChangeFreqWords.size());
    const std::string word = TrimSpaces(stored);
    for (std::size_t i = 0; i < kChangeFreqWords.size(); ++i)
        if (EqualsNoCase(word, kChangeFreqWords[i])) return kNames[i];
    return {};
}

} // namespace varnolt
