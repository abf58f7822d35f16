#pragma once

#include <QString>

#include "text/UserText.h"

namespace varnolt::app {

// An engine text as the windows show it: its translation in the windows'
// language (the installed catalogue; the English text without one), with
// the placeholders filled and numbers grouped the language's way.
QString Shown(const TextId& id);
QString Shown(const UserText& text);

// How the windows' language words engine texts (as it is now).
Wording WindowWording();

} // namespace varnolt::app
