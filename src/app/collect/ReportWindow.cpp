/*
 * Builds the modal report dialog: a fixed-size, read-only text view filled from a copy of the
 * report, reworded for the windows' language. Its buttons save, print or close. Saving writes
 * report_ as RTF, while printing prints the text view's document, so the printed page matches what
 * is on screen.
 */
#include "app/collect/ReportWindow.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSaveFile>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include "app/collect/ReportView.h"
#include "app/shell/AppFolders.h"
#include "app/shell/Dialogs.h"
#include "app/shell/ShownText.h"

namespace varnolt::app {

ReportWindow::ReportWindow(const Report& report, QWidget* parent)
    : QDialog(parent), report_(report.Worded(WindowWording())) {
    setObjectName(QStringLiteral("frmSummary"));
    setWindowTitle(tr("Action Summary"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    rtbReport_ = new QTextEdit(this);
    rtbReport_->setObjectName(QStringLiteral("rtbReport"));
    rtbReport_->setAccessibleName(tr("Report"));
    rtbReport_->setReadOnly(true);
    // With no wrapping, each report line stays one line on screen, and long lines scroll sideways.
    rtbReport_->setLineWrapMode(QTextEdit::NoWrap);
    rtbReport_->setFixedSize(720, 440);
    FillReportDocument(*rtbReport_->document(), report_);
    // Puts the caret, and with it the visible part, at the top of the report.
    rtbReport_->moveCursor(QTextCursor::Start);

    auto* save = new QPushButton(tr("&Save Report"), this);
    save->setObjectName(QStringLiteral("cmdSaveReport"));
    auto* print = new QPushButton(tr("&Print Report"), this);
    print->setObjectName(QStringLiteral("cmdPrintReport"));
    auto* close = new QPushButton(tr("&Close"), this);
    close->setObjectName(QStringLiteral("cmdCancel"));
    // As the default button, Close answers the Enter key.
    close->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addWidget(print);
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rtbReport_);
    layout->addLayout(buttons);
    // The dialog takes the size of the fixed text view plus the buttons and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(save, &QPushButton::clicked, this, &ReportWindow::SaveReport);
    connect(print, &QPushButton::clicked, this, &ReportWindow::PrintReport);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void ReportWindow::SaveReport() {
    const QString file =
        Dialogs::SaveFile(this, tr("Save Summary Report..."), QStringLiteral("Rich Text|*.rtf"), ProjectsFolder());
    if (file.isEmpty()) return;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing file as it was.
    QSaveFile out(file);
    const std::string rtf = report_.ToRtf();
    // If open, write or commit fails, the save file's own error text is shown.
    if (!out.open(QIODevice::WriteOnly) || out.write(rtf.data(), static_cast<qint64>(rtf.size())) < 0 ||
        !out.commit()) {
        Dialogs::Message(this, QMessageBox::Critical, tr("Save Report Error!"),
                         tr("There was an error saving your report: ") + out.errorString());
        return;
    }
    Dialogs::Message(this, QMessageBox::Warning, tr("Save Complete!"), tr("Report Saved Successfully!"));
}

void ReportWindow::PrintReport() {
    QPrinter printer(QPrinter::HighResolution);
    // With no printer installed, the report goes to a PDF file the user names, and cancelling that
    // file dialog cancels the print.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        Dialogs::Message(this, QMessageBox::Information, tr("Print Report"),
                         tr("No printer is installed. The report will be printed to a PDF file instead."));
        const QString file = Dialogs::SaveFile(this, tr("Print Report to PDF..."), QStringLiteral("PDF Document|*.pdf"),
                                               ProjectsFolder());
        if (file.isEmpty()) return;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
    } else {
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted) return;
    }
    // Printing the view's document keeps each run's colour and weight as shown.
    rtbReport_->print(&printer);
    // Puts the caret back at the top after printing.
    rtbReport_->moveCursor(QTextCursor::Start);
}

} // namespace varnolt::app
