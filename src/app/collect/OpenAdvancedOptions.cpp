#include "collect/AdvancedOptionsWindow.h"
#include "shell/Windows.h"

namespace varnolt::app {

void ShowAdvancedOptions(QWidget* owner) {
    AdvancedOptionsWindow window(owner);
    window.exec();
}

} // namespace varnolt::app
