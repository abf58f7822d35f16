#pragma once

#include <QString>

#include <span>

namespace varnolt::app {

// The numbered commands of the editor window.
enum EditorCommand : int {
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_PRINT = 57607,
    ID_APP_EXIT = 57665,
    ID_EDIT_SELECTALL = 1025,
    ID_EDIT_SELECTHIGHLIGHTED = 1043,
    ID_EDIT_SELECTBASEDONFIND = 1042,
    ID_EDIT_REMOVESELECTED = 1037,
    ID_EDIT_REMOVEANDIGNORESELECTED = 1073,
    ID_VIEW_ITEMDETAILS = 1020,
    ID_VIEW_MOSTRECENTREPORT = 1031,
    ID_VIEW_HIGHLIGHTERRORS = 1039,
    ID_VIEW_HIGHLIGHTPAGESMISSINGTITLETAG = 1040,
    ID_VIEW_HIGHLIGHTPAGESMISSINGMETAKEYWORDS = 1068,
    ID_VIEW_HIGHLIGHTPAGESMISSINGMETADESCRIPTION = 1069,
    ID_VIEW_HIGHLIGHTGOOGLEIGNOREDURLS = 1075,
    ID_VIEW_CHECKURLCONSISTENCIES = 1070,
    ID_VIEW_HIGHLIGHTPAGESNOTINDEXEDONGOOGLE = 1078,
    ID_VIEW_CLEARHIGHLIGHTS = 1041,
    // Compare the list with the sitemap published on the site.
    ID_VIEW_COMPAREPUBLISHEDSITEMAP = 1086,
    ID_TOOLS_COLLECTDATAFROMLIVEWEBSITE = 1034,
    ID_TOOLS_COLLECTDATAFROMFTPFOLDER = 1035,
    ID_TOOLS_COLLECTDATAFROMLOCALFOLDER = 1036,
    // The import of a list of URLs, a log, an archive index or a sitemap.
    ID_TOOLS_COLLECTDATAFROMURLLIST = 1090,
    ID_FILE_GENERATEGOOGLESITEMAPXML = 1029,
    ID_FILE_GENERATESTATICSITEMAPHTML = 1027,
    ID_TOOLS_GENERATETEXTYAHOOSITEMAP = 1072,
    ID_TOOLS_CHECKAGAINSTGOOGLEINDEX = 1076,
    // The index check read from a list exported from the webmaster console.
    ID_TOOLS_CHECKAGAINSTINDEXEDLIST = 1083,
    ID_ITEMS_TOTODAYSDATE = 1047,
    ID_ITEMS_TOCUSTOMDATE = 1048,
    ID_ITEMS_ALWAYS = 1049,
    ID_ITEMS_HOURLY = 1050,
    ID_ITEMS_DAILY = 1051,
    ID_ITEMS_WEEKLY = 1052,
    ID_ITEMS_MONTHLY = 1053,
    ID_ITEMS_YEARLY = 1054,
    ID_ITEMS_NEVER = 1055,
    ID_ITEMS_HIGHEST = 1056,
    ID_ITEMS_VERYHIGH = 1057,
    ID_ITEMS_ABOVEAVERAGE = 1058,
    ID_ITEMS_AVERAGE = 1060,
    ID_ITEMS_BELOWAVERAGE = 1061,
    ID_ITEMS_VERYLOW = 1062,
    ID_ITEMS_LOWEST = 1063,
    ID_ITEMS_CUSTOMPRIORITY = 1064,
    ID_ITEMS_OPENURL = 1022,
    ID_ITEMS_OPENLINKEDONURL = 1023,
    ID_ITEMS_COPYURLTOCLIPBOARD = 1024,
    ID_ITEMS_VIEWEDITUSERNOTES = 1071,
    ID_ITEMS_VIEWFULLITEMDETAILS = 1066,
    ID_CONTEXT_EDITLOCALFILE = 1081,
    ID_EDIT_SYNCHRONIZESELECTED = 1032,
    ID_HELP_USERSMANUAL = 1033,
    ID_HELP_QUICKSTARTGUIDE = 1080,
    ID_HELP_BUGREPORTSUGGESTION = 1065,
    ID_APP_ABOUT = 57664,
    // The Related Software menu: the command line's guide and the
    // program's home page.
    ID_RELATED_COMMANDLINEGUIDE = 1084,
    ID_RELATED_HOMEPAGE = 1085,
};

// One command as the menus show it: its number, name (the action's object
// name), caption with "&" before the access key, and the description the
// status bar shows while the pointer rests on it.
struct CommandInfo {
    int id;
    const char* name;
    const char* caption;
    const char* description;
};

std::span<const CommandInfo> EditorCommandTable();

// Separator in the menu layouts below.
inline constexpr int kSeparator = 0;
// Submenus in the layouts.
inline constexpr int kSubmenuFindProblems = -1;
inline constexpr int kSubmenuLastModified = -2;
inline constexpr int kSubmenuChangeFreq = -3;
inline constexpr int kSubmenuPriority = -4;

struct MenuLayout {
    const char* title;
    const char* name; // object name of the QMenu
    std::span<const int> entries;
};

// The menu bar in order, the submenus, and the row context menu.
std::span<const MenuLayout> EditorMenuBar();
MenuLayout EditorSubmenu(int submenu);
std::span<const int> EditorContextMenu();

// Change frequency and priority of the Set Change Freq / Set Priority entries.
const char* ChangeFreqOf(int command);
int PriorityOf(int command); // -1 for other commands

} // namespace varnolt::app
