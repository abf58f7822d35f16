/*
 * Shows the date dialog and turns whatever date the calendar holds when it closes into the
 * engine's date text.
 */
#include "app/editor/SelectDateWindow.h"

#include <QCalendarWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/editor/EditorDialogs.h"
#include "editor/SelectDate.h"

namespace varnolt::app {

SelectDateWindow::SelectDateWindow(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmSelectDate"));
    setWindowTitle(tr("Select Date..."));

    ctMonth_ = new QCalendarWidget(this);
    ctMonth_->setObjectName(QStringLiteral("ctMonth"));
    ctMonth_->setAccessibleName(tr("Date"));
    ctMonth_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // A day picked with a double-click or Enter is the answer at once.
    connect(ctMonth_, &QCalendarWidget::activated, this, &QDialog::accept);

    cmdCancel_ = new QPushButton(tr("&Close"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel_->setAutoDefault(false);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ctMonth_, 1);
    layout->addWidget(cmdCancel_);
    // Designed 4575 x 3735 twips (15 twips a pixel).
    setFixedSize(QSize(4575 / 15, 3735 / 15).expandedTo(sizeHint()));
}

QString SelectDateWindow::Answer() const {
    const QDate date = ctMonth_->selectedDate();
    // The year, month and day go to SelectDateText for formatting. A calendar widget always has a
    // selected date, today's until the user picks another.
    return QString::fromStdString(SelectDateText(date.year(), date.month(), date.day()));
}

QString SelectDate(QWidget* owner) {
    SelectDateWindow window(owner);
    // The result of exec is not looked at: the answer is read after the window closes, whether it
    // was accepted or rejected.
    window.exec();
    return window.Answer();
}

} // namespace varnolt::app
