#pragma once

#include <QString>

class QWidget;

namespace varnolt {
class cvSiteMapItem;
class DorvaneProject;
}

namespace varnolt::app {

// The editor's small windows (each defined in its own file of this folder).

// `frmInput`, modal over `owner`: the typed line, or empty when cancelled.
QString InputQuestion(const QString& title, const QString& prompt, const QString& defaultText, QWidget* owner);

// `frmSelectDate`, modal over `owner`: "yyyy-mm-dd", or empty when closed
// without a choice.
QString SelectDate(QWidget* owner);

// `frmFind`, modal over `owner`: the chosen field (one of the engine's
// kFindFields) and text; `accepted` false when cancelled.
struct FindRequest {
    bool accepted = false;
    QString field;
    QString text;
};
FindRequest AskFind(QWidget* owner);

// `frmGoogleIndex`, modal over `owner`: the query to scan with (starting
// from `query`), or empty when cancelled.
QString AskGoogleQuery(const QString& query, QWidget* owner);

// `frmURLDetails`, not modal, a new window each time: the details of one
// item. Refresh Tags Now changes the item and marks the project changed;
// the editor redraws its rows when it gets the focus back.
void ShowItemDetails(cvSiteMapItem& item, DorvaneProject& project, QWidget* owner);

} // namespace varnolt::app
