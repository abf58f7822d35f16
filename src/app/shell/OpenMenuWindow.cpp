/*
 * Creates the start menu centred on the screen; it deletes itself when closed.
 */
#include "app/shell/MenuWindow.h"
#include "app/shell/WindowLook.h"
#include "app/shell/Windows.h"

namespace varnolt::app {

void ShowMenuWindow() {
    auto* menu = new MenuWindow;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    CentreOnScreen(menu);
    menu->show();
}

} // namespace varnolt::app
