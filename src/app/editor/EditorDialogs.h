#pragma once

#include <QString>

#include "editor/HighlightPass.h"

class QWidget;

namespace varnolt {
class cvSiteMap;
class cvSiteMapItem;
class DorvaneProject;
} // namespace varnolt

namespace varnolt::app {

// The editor's small windows (each defined in its own file of this folder).

// `frmInput`, modal over `owner`: the typed line, or empty when cancelled.
QString InputQuestion(const QString& title, const QString& prompt, const QString& defaultText, QWidget* owner);

// `frmSelectDate`, modal over `owner`: "yyyy-mm-dd" of the calendar's date;
// closing the window in any way answers the date shown (there is no cancel).
QString SelectDate(QWidget* owner);

// `frmFind`, modal over `owner`: the chosen field (one of the engine's
// kFindFields) and text; `accepted` false when cancelled. A blank text is
// refused by the window itself ("Data Required!"), which stays open.
struct FindRequest {
    bool accepted = false;
    QString field;
    QString text;
    // The engine's Find over the site map given to AskFind (marks and status
    // text); empty marks when no site map was given.
    HighlightResult result;
};
FindRequest AskFind(const cvSiteMap& siteMap, QWidget* owner);

// `frmGoogleIndex`, modal over `owner`: the query to scan with (starting
// from `query`): the box's text after Scan Now, empty after Cancel, and
// `query` unchanged when the window is closed by its title-bar box. With a
// project, Scan Now also stores the check's result limit and page pause.
QString AskGoogleQuery(const QString& query, QWidget* owner, DorvaneProject* project = nullptr);

// `frmURLDetails`, not modal, one window per item (asking again raises it):
// the details of one item. Refresh Tags Now fetches the page off the GUI thread, then merges
// the tags into the item with that URL in the current project (the one the
// editor shows at that moment) and marks it changed; the editor redraws its
// rows when it gets the focus back.
void ShowItemDetails(cvSiteMapItem& item, DorvaneProject& project, QWidget* owner);

} // namespace varnolt::app
