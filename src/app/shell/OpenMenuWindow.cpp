#include "shell/MenuWindow.h"
#include "shell/WindowLook.h"
#include "shell/Windows.h"

namespace varnolt::app {

void ShowMenuWindow() {
    auto* menu = new MenuWindow;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    CentreOnScreen(menu);
    menu->show();
}

} // namespace varnolt::app
