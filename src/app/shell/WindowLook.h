#pragma once

#include <QColor>
#include <QString>

class QFont;
class QLabel;
class QPushButton;
class QWidget;

namespace varnolt::app {

// The light grey (&H00EEEEEE) of the program's windows and the light green
// (&H00EEFFEE) of the progress panels.
inline const QColor kLightGrey{0xEE, 0xEE, 0xEE};
inline const QColor kLightGreen{0xEE, 0xFF, 0xEE};

// Fills the widget's background with the colour.
void UseBackground(QWidget* widget, const QColor& colour);
// The light grey background of the program's windows.
inline void UseLightGreyBackground(QWidget* window) { UseBackground(window, kLightGrey); }

// A push button named for tests and screen readers. `autoDefault` false:
// Enter in a dialog never presses it (otherwise Qt's own rule holds).
QPushButton* NamedButton(QWidget* parent, const QString& objectName, const QString& caption, bool autoDefault = true);
// A fixed-size top-level window with a close button only.
void UseFixedSingleBorder(QWidget* window);
// Places a top-level window in the middle of its screen.
void CentreOnScreen(QWidget* window);
// `base` at the given point size, bold (the version and credit lines).
QFont BoldFont(const QFont& base, double pointSize);
// A centred, bold label of a progress panel: `large` for the phase and the
// dots, otherwise the counts.
QLabel* ProgressPanelLabel(QWidget* parent, const QString& objectName, const QString& text, bool large);

} // namespace varnolt::app
