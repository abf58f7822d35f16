/*
 * Builds the collector combos' choices as pairs of shown text and stored value. Frequencies show a
 * translated name but store the English word from kChangeFreqWords.
 */
#include "app/collect/CollectorSettings.h"

#include "app/shell/ShownText.h"
#include "model/ChangeFreq.h"

namespace varnolt::app {

std::vector<StoredChoice> ChangeFrequencyChoices() {
    // The project stores the English words (the sitemap's changefreq values).
    std::vector<StoredChoice> choices;
    for (const char* frequency : kChangeFreqWords)
        choices.push_back({Shown(ChangeFreqName(frequency)), QString::fromLatin1(frequency)});
    return choices;
}

std::vector<StoredChoice> MaxURLLengthChoices() {
    std::vector<StoredChoice> choices;
    // The four lengths show and store the same text, from "50" to "500".
    for (const char* length : {"50", "100", "200", "500"})
        choices.push_back({QString::fromLatin1(length), QString::fromLatin1(length)});
    return choices;
}

} // namespace varnolt::app
