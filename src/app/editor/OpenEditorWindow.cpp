#include "shell/Windows.h"

namespace varnolt::app {

// Until the editor window exists, a finished collection or an opened
// project goes back to the main menu.
void ShowEditorWindow(const EditorRequest&) { ShowMenuWindow(); }

} // namespace varnolt::app
