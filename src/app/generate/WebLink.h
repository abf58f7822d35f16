#pragma once

#include <QString>

#include "app/shell/LinkLabel.h"

namespace varnolt::app {

// A centred line of blue underlined text acting as a web link.
LinkLabel* MakeWebLink(const QString& objectName, const QString& text, QWidget* parent = nullptr);

} // namespace varnolt::app
