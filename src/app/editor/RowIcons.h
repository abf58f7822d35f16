#pragma once

#include <QIcon>

namespace varnolt::app {

// The icon of a row from the item's index marks: in Google's index only,
// in Yahoo's only, in both; a null icon when in neither. Drawn once.
const QIcon& IndexMarkIcon(bool onGoogle, bool onYahoo);

} // namespace varnolt::app
