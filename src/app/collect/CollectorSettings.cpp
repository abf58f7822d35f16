#include "app/collect/CollectorSettings.h"

#include <QCoreApplication>

namespace varnolt::app {

std::vector<StoredChoice> ChangeFrequencyChoices() {
    // The project stores the English words (the sitemap's changefreq values).
    static const char* const kFrequencies[] = {
        QT_TRANSLATE_NOOP("ChangeFrequency", "Always"),  QT_TRANSLATE_NOOP("ChangeFrequency", "Hourly"),
        QT_TRANSLATE_NOOP("ChangeFrequency", "Daily"),   QT_TRANSLATE_NOOP("ChangeFrequency", "Weekly"),
        QT_TRANSLATE_NOOP("ChangeFrequency", "Monthly"), QT_TRANSLATE_NOOP("ChangeFrequency", "Yearly"),
        QT_TRANSLATE_NOOP("ChangeFrequency", "Never")};
    std::vector<StoredChoice> choices;
    for (const char* frequency : kFrequencies)
        choices.push_back({QCoreApplication::translate("ChangeFrequency", frequency), QString::fromLatin1(frequency)});
    return choices;
}

std::vector<StoredChoice> MaxURLLengthChoices() {
    std::vector<StoredChoice> choices;
    for (const char* length : {"50", "100", "200", "500"})
        choices.push_back({QString::fromLatin1(length), QString::fromLatin1(length)});
    return choices;
}

} // namespace varnolt::app
