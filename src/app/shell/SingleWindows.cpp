#include "app/shell/SingleWindows.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace varnolt::app {

namespace {
QHash<QString, QPointer<QWidget>>& Held() {
    static QHash<QString, QPointer<QWidget>> held;
    return held;
}
} // namespace

QWidget* SingleWindows::Find(const QString& key) {
    auto& held = Held();
    const auto found = held.find(key);
    if (found == held.end()) return nullptr;
    if (!found.value()) {
        held.erase(found);
        return nullptr;
    }
    return found.value().data();
}

void SingleWindows::Hold(const QString& key, QWidget* window) {
    auto& held = Held();
    // Keys of windows that have gone are dropped as new ones come.
    held.removeIf([](const auto& entry) { return entry.value().isNull(); });
    held.insert(key, window);
}

} // namespace varnolt::app
