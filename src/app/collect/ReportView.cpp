/*
 * Turns a report's coloured runs into a Qt text document, unpacking each run's colour and line
 * ends for display.
 */
#include "app/collect/ReportView.h"

#include <QFont>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace varnolt::app {

namespace {
QString DisplayText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Lone CRs are replaced only after CR LF pairs are handled, so a pair becomes one line break,
    // not two.
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}
} // namespace

QColor ReportColour(std::uint32_t colour) {
    // Example: 0x0000FF gives red 255, green 0, blue 0, and any bits above the low 24 are dropped.
    return QColor(static_cast<int>(colour & 0xFFu), static_cast<int>((colour >> 8) & 0xFFu),
                  static_cast<int>((colour >> 16) & 0xFFu));
}

void FillReportDocument(QTextDocument& document, const Report& report) {
    document.clear();
    QTextCursor cursor(&document);
    // One edit block turns the whole fill into a single change of the document.
    cursor.beginEditBlock();
    for (const Report::Run& run : report.Runs()) {
        QTextCharFormat format;
        format.setForeground(ReportColour(run.colour));
        format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
        cursor.insertText(DisplayText(run.text), format);
    }
    cursor.endEditBlock();
}

} // namespace varnolt::app
