#pragma once

class QFont;
class QWidget;

namespace varnolt::app {

// The light grey (&H00EEEEEE) background of the program's windows.
void UseLightGreyBackground(QWidget* window);
// A fixed-size top-level window with a close button only.
void UseFixedSingleBorder(QWidget* window);
// Places a top-level window in the middle of its screen.
void CentreOnScreen(QWidget* window);
// `base` at the given point size, bold (the version and credit lines).
QFont BoldFont(const QFont& base, double pointSize);

} // namespace varnolt::app
