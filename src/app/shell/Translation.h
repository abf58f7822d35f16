#pragma once

#include <QLocale>
#include <QString>

#include <cstdint>

namespace varnolt::app {

// Shows the windows in `locale`'s language: installs the program's
// catalogue for it (":/i18n/varnolt_<language>.qm") and Qt's own texts
// (standard buttons), in place of any installed before. Without a catalogue
// for the language the windows stay in English (the program's own texts);
// the answer is then false. English always answers true.
bool UseLanguage(const QLocale& locale);

// The language the user's environment asks for (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG, as QLocale::system() reads them).
QLocale UserLanguage();

// A count as the windows' language groups it ("1,234"; "1.234" in German).
QString ShownCount(std::int64_t count);

} // namespace varnolt::app
