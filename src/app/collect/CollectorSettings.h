#pragma once

#include <QStringList>

namespace varnolt::app {

// The choices of the change-frequency and maximum-length combos.
QStringList ChangeFrequencyChoices();
QStringList MaxURLLengthChoices();

} // namespace varnolt::app
