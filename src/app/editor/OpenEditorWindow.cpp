#include <QApplication>

#include "app/editor/EditorWindow.h"
#include "app/shell/SingleWindows.h"
#include "app/shell/Windows.h"

namespace varnolt::app {

void ShowEditorWindow(const EditorRequest& request) {
    // One editor at a time: an open one shows the current project afresh.
    auto* editor = qobject_cast<EditorWindow*>(SingleWindows::Find(EditorWindowKey()));
    if (editor && !editor->Running()) {
        editor->PopulateList();
    } else {
        editor = new EditorWindow;
        SingleWindows::Hold(EditorWindowKey(), editor);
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
