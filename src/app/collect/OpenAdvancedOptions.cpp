/*
 * Shows the Advanced Options dialog over owner and waits until it closes.
 */
#include "app/collect/AdvancedOptionsWindow.h"
#include "app/shell/Windows.h"

namespace varnolt::app {

void ShowAdvancedOptions(QWidget* owner) {
    AdvancedOptionsWindow window(owner);
    window.exec();
}

} // namespace varnolt::app
