#pragma once

#include <vector>

#include "app/shell/StoredChoice.h"

namespace varnolt::app {

// The choices of the change-frequency and maximum-length combos.
std::vector<StoredChoice> ChangeFrequencyChoices();
std::vector<StoredChoice> MaxURLLengthChoices();

} // namespace varnolt::app
