#pragma once

class QWidget;

namespace varnolt::app {

// The About window (frmAbout) and the bug report/suggestion window
// (frmSuggest), modal over their owner (the editor's Help menu); they
// return at once and close themselves.
void ShowAboutWindow(QWidget* owner);
void ShowSuggestWindow(QWidget* owner);

} // namespace varnolt::app
