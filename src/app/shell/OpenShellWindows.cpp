/*
 * Opens the About and suggestion dialogs window-modal over their owner with open(), which returns
 * at once. Each dialog deletes itself on close.
 */
#include "app/shell/AboutWindow.h"
#include "app/shell/ShellWindows.h"
#include "app/shell/SuggestWindow.h"

namespace varnolt::app {

namespace {
void OpenModal(QDialog* window) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->open();
}
} // namespace

void ShowAboutWindow(QWidget* owner) { OpenModal(new AboutWindow(owner)); }
void ShowSuggestWindow(QWidget* owner) { OpenModal(new SuggestWindow(owner)); }

} // namespace varnolt::app
