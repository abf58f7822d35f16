#pragma once

#include <QString>

class QWidget;

namespace varnolt::app {

// The windows of which at most one is open at a time (the editor; the
// details window of one item), each held under its key by a guarded
// pointer that empties itself when the window goes. Window thread only.
//
//   if (auto* open = SingleWindows::Find(key)) { raise it } else { SingleWindows::Hold(key, new ...); }
class SingleWindows {
public:
    // The open window held under `key`, or null.
    static QWidget* Find(const QString& key);
    // Holds `window` under `key` (in place of any other).
    static void Hold(const QString& key, QWidget* window);
};

// The key of the Sitemap Editor.
inline QString EditorWindowKey() { return QStringLiteral("frmViewMap"); }

} // namespace varnolt::app
