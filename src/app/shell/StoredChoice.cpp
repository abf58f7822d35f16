/*
 * Keeps a combo's stored values as item data, apart from the translated text shown.
 * ShowStoredValue picks an item by that data, and StoredValue reads it back.
 */
#include "app/shell/StoredChoice.h"

#include <QComboBox>

namespace varnolt::app {

void SetStoredChoices(QComboBox* combo, const std::vector<StoredChoice>& choices) {
    combo->clear();
    for (const StoredChoice& choice : choices) combo->addItem(choice.shown, choice.stored);
}

void ShowStoredValue(QComboBox* combo, const QString& value) {
    for (int i = 0; i < combo->count(); ++i) {
        // The match ignores case, so "weekly" selects an item storing "Weekly".
        if (combo->itemData(i).toString().compare(value, Qt::CaseInsensitive) == 0) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    if (value.isEmpty()) {
        combo->setCurrentIndex(-1);
    } else if (combo->isEditable()) {
        combo->setCurrentIndex(-1);
        combo->setEditText(value);
    } else {
        // Adding the unknown value as an item lets StoredValue return it unchanged on save.
        combo->addItem(value, value);
        combo->setCurrentIndex(combo->count() - 1);
    }
}

QString StoredValue(const QComboBox* combo) {
    const int index = combo->currentIndex();
    if (combo->isEditable()) {
        const QString text = combo->currentText();
        // Typed text wins when nothing is selected or the selected item's text differs, for
        // example "Daily" selected but edited to "Daily2".
        if (index < 0 || combo->itemText(index) != text) return text;
    }
    return index < 0 ? QString() : combo->itemData(index).toString();
}

} // namespace varnolt::app
