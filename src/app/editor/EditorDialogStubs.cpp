#include "editor/EditorDialogs.h"

// Stand-ins until the editor's small windows exist.
namespace varnolt::app {

QString InputQuestion(const QString&, const QString&, const QString&, QWidget*) { return {}; }
QString SelectDate(QWidget*) { return {}; }
FindRequest AskFind(QWidget*) { return {}; }
QString AskGoogleQuery(const QString&, QWidget*) { return {}; }
void ShowItemDetails(cvSiteMapItem&, DorvaneProject&, QWidget*) {}

} // namespace varnolt::app
