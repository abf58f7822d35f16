#pragma once

#include <QIcon>

namespace varnolt::app {

// The main menu's button pictures, one set drawn in the program icon's
// style (a white sign on its blue tile), the same on every desktop.
enum class MenuPicture { LiveSite, FtpServer, MyComputer, UrlList, OpenProject, Exit };
QIcon MenuIcon(MenuPicture picture);

} // namespace varnolt::app
