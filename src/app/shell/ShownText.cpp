/*
 * Renders engine texts for the windows. Texts are translated through Qt's catalogue, and number
 * separators follow the system locale except for the C and English locales.
 */
#include "app/shell/ShownText.h"

#include <QCoreApplication>
#include <QLocale>

namespace varnolt::app {

Wording WindowWording() {
    Wording wording;
    wording.pattern = [](const TextId& id, std::int64_t count) {
        // Plural texts pass their count so the catalogue can pick a plural form; -1 tells Qt there
        // is none.
        return QCoreApplication::translate(id.context, id.source, nullptr, id.plural ? static_cast<int>(count) : -1)
            .toStdString();
    };
    const QLocale language;
    if (language.language() != QLocale::C && language.language() != QLocale::English) {
        wording.groupSeparator = language.groupSeparator().toStdString();
        wording.decimalPoint = language.decimalPoint().toStdString();
    }
    return wording;
}

QString Shown(const TextId& id) { return Shown(UserText(id)); }

QString Shown(const UserText& text) { return QString::fromStdString(Word(text, WindowWording())); }

} // namespace varnolt::app
