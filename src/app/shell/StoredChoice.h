#pragma once

#include <QString>

#include <vector>

class QComboBox;

namespace varnolt::app {

// A combo's choice: the text shown (in the user's language) and the value
// the project stores, which stays in the file format's own words whatever
// the language.
struct StoredChoice {
    QString shown;
    QString stored;
};

// Fills `combo` with the choices, each carrying its stored value as item
// data.
void SetStoredChoices(QComboBox* combo, const std::vector<StoredChoice>& choices);
// Selects the choice whose stored value is `value` (in any letter case). A
// value no choice stores is shown as an item of its own (shown and stored
// as it is), or as the edit text of an editable combo, so that it is saved
// back unchanged.
void ShowStoredValue(QComboBox* combo, const QString& value);
// The stored value of the combo's choice; for an editable combo whose text
// is none of the choices' (the user typed it), that text.
QString StoredValue(const QComboBox* combo);

} // namespace varnolt::app
