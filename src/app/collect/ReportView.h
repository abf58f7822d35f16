#pragma once

#include <QColor>
#include <QString>

#include <cstdint>

#include "collect/Report.h"

class QTextDocument;

namespace varnolt::app {

// A report colour (24 bits, red in the low byte) as a Qt colour.
QColor ReportColour(std::uint32_t colour);

// Replaces the document's text with the report's runs, each with its colour
// and weight; CR LF line ends become paragraph breaks.
void FillReportDocument(QTextDocument& document, const Report& report);

} // namespace varnolt::app
