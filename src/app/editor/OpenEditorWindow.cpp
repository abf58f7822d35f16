#include <QApplication>

#include "app/editor/EditorWindow.h"
#include "app/shell/Windows.h"

namespace varnolt::app {

void ShowEditorWindow(const EditorRequest& request) {
    // One editor at a time: an open one shows the current project afresh.
    EditorWindow* editor = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* existing = qobject_cast<EditorWindow*>(widget); existing && !existing->Running()) {
            editor = existing;
            break;
        }
    }
    if (editor) {
        editor->PopulateList();
    } else {
        editor = new EditorWindow;
    }
    editor->show();
    editor->raise();
    editor->activateWindow();
    if (request.synchronizeAll) {
        editor->SelectAll();
        editor->SpiderSelected(false);
    }
}

} // namespace varnolt::app
