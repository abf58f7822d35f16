#pragma once

#include <QDialog>

class QCalendarWidget;
class QPushButton;

namespace varnolt::app {

// `frmSelectDate`: a month calendar and a Close button. However the window
// closes (Close, the title-bar box, Esc, or a double-click or Enter on a
// day), the answer is the calendar's selected date; there is no cancel.
class SelectDateWindow : public QDialog {
    Q_OBJECT

public:
    explicit SelectDateWindow(QWidget* owner = nullptr);

    // "yyyy-mm-dd" of the selected date.
    QString Answer() const;

private:
    QCalendarWidget* ctMonth_;
    QPushButton* cmdCancel_;
};

} // namespace varnolt::app
