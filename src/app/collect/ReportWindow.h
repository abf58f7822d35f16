#pragma once

#include <QDialog>

#include "collect/Report.h"

class QPushButton;
class QTextEdit;

namespace varnolt::app {

// The collection report ("Action Summary"): the report's coloured text in
// the windows' language, saved as the engine's RTF or printed as shown.
// Shown modally (open() in the program, so that callers continue in its
// finished() signal).
class ReportWindow : public QDialog {
    Q_OBJECT

public:
    explicit ReportWindow(const Report& report, QWidget* parent = nullptr);

    // The report as shown.
    const Report& GetReport() const { return report_; }

private:
    void SaveReport();
    void PrintReport();

    Report report_;
    QTextEdit* rtbReport_ = nullptr;
};

} // namespace varnolt::app
