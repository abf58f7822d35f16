#pragma once

#include <QString>

class QAbstractItemModel;
class QPagedPaintDevice;
class QTableView;

namespace varnolt::app {

// Prints the rows of the list as it shows them (its order and its visible
// columns, at their widths scaled to the page) on `device`, a page header
// of column captions on every page. False with `error` set when the device
// cannot be painted on.
bool PrintListRows(const QTableView& list, QPagedPaintDevice& device, QString* error);

} // namespace varnolt::app
