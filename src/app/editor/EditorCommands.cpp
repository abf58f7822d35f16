/*
 * Holds the editor window's command table and menu layouts as static data: each command's id, its
 * id as a string, its menu text and its status text, followed by the order of commands in every
 * menu, submenu and the list's context menu. Texts are marked with QT_TRANSLATE_NOOP under the
 * EditorWindow context, so they stay untranslated here and are translated at use in that context.
 * Menu lists mix command ids with kSeparator and kSubmenu* markers, and EditorSubmenu expands a
 * marker into its layout. ChangeFreqOf and PriorityOf give the values the item commands set.
 */
#include "app/editor/EditorCommands.h"

#include <QtGlobal>

#include <array>

namespace varnolt::app {

namespace {

// One status text is shared by all seven change-frequency commands, so translators see it once.
const char* const kChangeFreqText =
    QT_TRANSLATE_NOOP("EditorWindow", "Update the change frequency for the selected item(s)");
// Shared in the same way by the seven fixed priority commands. Custom Priority gets an empty
// status text instead.
const char* const kPriorityText =
    QT_TRANSLATE_NOOP("EditorWindow", "Update the internal site priority for the selected item(s)");

// std::array deduces its element type and count from the initialisers, so adding a command means
// adding one entry here. Each entry holds the id, the id spelled as a string, the menu text (where
// & marks the next letter as the keyboard accelerator) and the status text. Custom Priority and
// Quick Start Guide carry empty status texts. The order here does not set the menu order; the
// lists below do. Every command in this table appears in at least one of those lists.
const std::array kCommands = {
    CommandInfo{ID_FILE_NEW, "ID_FILE_NEW", QT_TRANSLATE_NOOP("EditorWindow", "&New Project"),
                QT_TRANSLATE_NOOP("EditorWindow", "Start a new project from the main menu")},
    CommandInfo{ID_FILE_OPEN, "ID_FILE_OPEN", QT_TRANSLATE_NOOP("EditorWindow", "&Open Project..."),
                QT_TRANSLATE_NOOP("EditorWindow", "Open an existing project")},
    CommandInfo{ID_FILE_SAVE, "ID_FILE_SAVE", QT_TRANSLATE_NOOP("EditorWindow", "&Save Project"),
                QT_TRANSLATE_NOOP("EditorWindow", "Save the current project")},
    CommandInfo{ID_FILE_SAVE_AS, "ID_FILE_SAVE_AS", QT_TRANSLATE_NOOP("EditorWindow", "Save Project &As..."),
                QT_TRANSLATE_NOOP("EditorWindow", "Save the current project with a new file name")},
    CommandInfo{ID_FILE_PRINT, "ID_FILE_PRINT", QT_TRANSLATE_NOOP("EditorWindow", "&Print"),
                QT_TRANSLATE_NOOP("EditorWindow", "Print the current project list to your default printer")},
    CommandInfo{ID_APP_EXIT, "ID_APP_EXIT", QT_TRANSLATE_NOOP("EditorWindow", "E&xit"),
                QT_TRANSLATE_NOOP("EditorWindow", "Quit the application; prompts to save project")},
    CommandInfo{ID_EDIT_SELECTALL, "ID_EDIT_SELECTALL", QT_TRANSLATE_NOOP("EditorWindow", "Select &All"),
                QT_TRANSLATE_NOOP("EditorWindow", "Select all list items")},
    CommandInfo{ID_EDIT_SELECTHIGHLIGHTED, "ID_EDIT_SELECTHIGHLIGHTED",
                QT_TRANSLATE_NOOP("EditorWindow", "Select &Highlighted"),
                QT_TRANSLATE_NOOP("EditorWindow", "Select the currently highlighted matches")},
    CommandInfo{ID_EDIT_SELECTBASEDONFIND, "ID_EDIT_SELECTBASEDONFIND",
                QT_TRANSLATE_NOOP("EditorWindow", "Highlight Based on &Find..."),
                QT_TRANSLATE_NOOP("EditorWindow", "Highlight list items based on search text")},
    CommandInfo{ID_EDIT_REMOVESELECTED, "ID_EDIT_REMOVESELECTED", QT_TRANSLATE_NOOP("EditorWindow", "&Remove Selected"),
                QT_TRANSLATE_NOOP("EditorWindow", "Permenantly remove the selected items from your list")},
    CommandInfo{
        ID_EDIT_REMOVEANDIGNORESELECTED, "ID_EDIT_REMOVEANDIGNORESELECTED",
        QT_TRANSLATE_NOOP("EditorWindow", "Remove and &Ignore Selected"),
        QT_TRANSLATE_NOOP("EditorWindow", "Remove the selected items and add them to the project's ignore list")},
    CommandInfo{
        ID_VIEW_ITEMDETAILS, "ID_VIEW_ITEMDETAILS", QT_TRANSLATE_NOOP("EditorWindow", "Show Full Item &Details"),
        QT_TRANSLATE_NOOP("EditorWindow", "Show full details for each list item (meta tags, linked on, file size)")},
    CommandInfo{ID_VIEW_MOSTRECENTREPORT, "ID_VIEW_MOSTRECENTREPORT",
                QT_TRANSLATE_NOOP("EditorWindow", "Most &Recent Report"),
                QT_TRANSLATE_NOOP("EditorWindow", "View the most recent collection report for this project")},
    CommandInfo{ID_VIEW_HIGHLIGHTERRORS, "ID_VIEW_HIGHLIGHTERRORS",
                QT_TRANSLATE_NOOP("EditorWindow", "Highlight 404 &Errors"),
                QT_TRANSLATE_NOOP("EditorWindow", "Highlight list items that are probably HTTP 404 Errors")},
    CommandInfo{ID_VIEW_HIGHLIGHTPAGESMISSINGTITLETAG, "ID_VIEW_HIGHLIGHTPAGESMISSINGTITLETAG",
                QT_TRANSLATE_NOOP("EditorWindow", "Highlight Pages Missing &Title Tag"),
                QT_TRANSLATE_NOOP("EditorWindow", "Highlight list items that are missing the HTML <title> tag")},
    CommandInfo{ID_VIEW_HIGHLIGHTPAGESMISSINGMETAKEYWORDS, "ID_VIEW_HIGHLIGHTPAGESMISSINGMETAKEYWORDS",
                QT_TRANSLATE_NOOP("EditorWindow", "Highlight Pages Missing Meta &Keywords"),
                QT_TRANSLATE_NOOP("EditorWindow", "Highlight list items that are missing the META keywords tag")},
    CommandInfo{ID_VIEW_HIGHLIGHTPAGESMISSINGMETADESCRIPTION, "ID_VIEW_HIGHLIGHTPAGESMISSINGMETADESCRIPTION",
                QT_TRANSLATE_NOOP("EditorWindow", "Highlight Pages Missing Meta &Description"),
                QT_TRANSLATE_NOOP("EditorWindow", "Highlight list items that are missing the META description tag")},
    CommandInfo{ID_VIEW_HIGHLIGHTGOOGLEIGNOREDURLS, "ID_VIEW_HIGHLIGHTGOOGLEIGNOREDURLS",
                QT_TRANSLATE_NOOP("EditorWindow", "Highlight &Google Ignored URLs"),
                QT_TRANSLATE_NOOP("EditorWindow",
                                  "Highlights items that Google will not index based on their URL or parameters")},
    CommandInfo{ID_VIEW_CHECKURLCONSISTENCIES, "ID_VIEW_CHECKURLCONSISTENCIES",
                QT_TRANSLATE_NOOP("EditorWindow", "Check &URL Domain Name Consistencies"),
                QT_TRANSLATE_NOOP("EditorWindow",
                                  "Highlight list items with domain names that don't match the primary list item")},
    CommandInfo{
        ID_VIEW_HIGHLIGHTPAGESNOTINDEXEDONGOOGLE, "ID_VIEW_HIGHLIGHTPAGESNOTINDEXEDONGOOGLE",
        QT_TRANSLATE_NOOP("EditorWindow", "Highlight Pages &Not Indexed on Google"),
        QT_TRANSLATE_NOOP("EditorWindow", "Highlights your pages that were not indexed by Google on your last scan.")},
    CommandInfo{ID_VIEW_COMPAREPUBLISHEDSITEMAP, "ID_VIEW_COMPAREPUBLISHEDSITEMAP",
                QT_TRANSLATE_NOOP("EditorWindow", "Compare with &Published Sitemap..."),
                QT_TRANSLATE_NOOP("EditorWindow", "Highlight list items missing from the sitemap published on your "
                                                  "web site, and list the URLs it holds that this list does not")},
    CommandInfo{ID_VIEW_CLEARHIGHLIGHTS, "ID_VIEW_CLEARHIGHLIGHTS",
                QT_TRANSLATE_NOOP("EditorWindow", "Clear &Highlights"),
                QT_TRANSLATE_NOOP("EditorWindow", "Remove all highlights from the list")},
    CommandInfo{ID_TOOLS_COLLECTDATAFROMLIVEWEBSITE, "ID_TOOLS_COLLECTDATAFROMLIVEWEBSITE",
                QT_TRANSLATE_NOOP("EditorWindow", "Collect Data from Live &Website"),
                QT_TRANSLATE_NOOP("EditorWindow", "Collect or refresh data for this site map from a live website")},
    CommandInfo{ID_TOOLS_COLLECTDATAFROMFTPFOLDER, "ID_TOOLS_COLLECTDATAFROMFTPFOLDER",
                QT_TRANSLATE_NOOP("EditorWindow", "Collect Data from &FTP Folder"),
                QT_TRANSLATE_NOOP("EditorWindow", "Collect or refresh data for this site map from an FTP folder")},
    CommandInfo{ID_TOOLS_COLLECTDATAFROMLOCALFOLDER, "ID_TOOLS_COLLECTDATAFROMLOCALFOLDER",
                QT_TRANSLATE_NOOP("EditorWindow", "Collect Data from &Local Folder"),
                QT_TRANSLATE_NOOP("EditorWindow", "Collect or refresh data for this site map from a local folder")},
    CommandInfo{ID_TOOLS_COLLECTDATAFROMURLLIST, "ID_TOOLS_COLLECTDATAFROMURLLIST",
                QT_TRANSLATE_NOOP("EditorWindow", "Collect Data from a List of &URLs..."),
                QT_TRANSLATE_NOOP("EditorWindow", "Add the pages named in a list of URLs, an access log, a web "
                                                  "archive index or a sitemap")},
    CommandInfo{ID_FILE_GENERATEGOOGLESITEMAPXML, "ID_FILE_GENERATEGOOGLESITEMAPXML",
                QT_TRANSLATE_NOOP("EditorWindow", "Generate &Google Sitemap (XML)"),
                QT_TRANSLATE_NOOP("EditorWindow", "Generate a Google XML Sitemap based on this list")},
    CommandInfo{ID_FILE_GENERATESTATICSITEMAPHTML, "ID_FILE_GENERATESTATICSITEMAPHTML",
                QT_TRANSLATE_NOOP("EditorWindow", "Generate Static Sitemap (&HTML)"),
                QT_TRANSLATE_NOOP("EditorWindow", "Generate a static HTML Sitemap based on this list")},
    CommandInfo{ID_TOOLS_GENERATETEXTYAHOOSITEMAP, "ID_TOOLS_GENERATETEXTYAHOOSITEMAP",
                QT_TRANSLATE_NOOP("EditorWindow", "Generate General/&Yahoo Sitemap (TXT)"),
                QT_TRANSLATE_NOOP("EditorWindow",
                                  "Generate a flat text file Sitemap, used on Yahoo and on some other search engines")},
    CommandInfo{
        ID_TOOLS_CHECKAGAINSTGOOGLEINDEX, "ID_TOOLS_CHECKAGAINSTGOOGLEINDEX",
        QT_TRANSLATE_NOOP("EditorWindow", "Check Against Google &Index"),
        QT_TRANSLATE_NOOP("EditorWindow",
                          "Check your site map against Google's index of your site to see which pages are indexed.")},
    CommandInfo{
        ID_TOOLS_CHECKAGAINSTINDEXEDLIST, "ID_TOOLS_CHECKAGAINSTINDEXEDLIST",
        QT_TRANSLATE_NOOP("EditorWindow", "Check Against Indexed Pages &List..."),
        QT_TRANSLATE_NOOP("EditorWindow",
                          "Mark the pages listed in an indexed-pages list exported from Google's webmaster console.")},
    CommandInfo{ID_ITEMS_TOTODAYSDATE, "ID_ITEMS_TOTODAYSDATE", QT_TRANSLATE_NOOP("EditorWindow", "Today's Date"),
                QT_TRANSLATE_NOOP("EditorWindow", "Update the selected item(s) modified date to Today's Date")},
    CommandInfo{
        ID_ITEMS_TOCUSTOMDATE, "ID_ITEMS_TOCUSTOMDATE", QT_TRANSLATE_NOOP("EditorWindow", "Custom Date..."),
        QT_TRANSLATE_NOOP("EditorWindow", "Update the selected item(s) modified date to a custom date you select")},
    CommandInfo{ID_ITEMS_ALWAYS, "ID_ITEMS_ALWAYS", QT_TRANSLATE_NOOP("EditorWindow", "Always"), kChangeFreqText},
    CommandInfo{ID_ITEMS_HOURLY, "ID_ITEMS_HOURLY", QT_TRANSLATE_NOOP("EditorWindow", "Hourly"), kChangeFreqText},
    CommandInfo{ID_ITEMS_DAILY, "ID_ITEMS_DAILY", QT_TRANSLATE_NOOP("EditorWindow", "Daily"), kChangeFreqText},
    CommandInfo{ID_ITEMS_WEEKLY, "ID_ITEMS_WEEKLY", QT_TRANSLATE_NOOP("EditorWindow", "Weekly"), kChangeFreqText},
    CommandInfo{ID_ITEMS_MONTHLY, "ID_ITEMS_MONTHLY", QT_TRANSLATE_NOOP("EditorWindow", "Monthly"), kChangeFreqText},
    CommandInfo{ID_ITEMS_YEARLY, "ID_ITEMS_YEARLY", QT_TRANSLATE_NOOP("EditorWindow", "Yearly"), kChangeFreqText},
    CommandInfo{ID_ITEMS_NEVER, "ID_ITEMS_NEVER", QT_TRANSLATE_NOOP("EditorWindow", "Never"), kChangeFreqText},
    CommandInfo{ID_ITEMS_HIGHEST, "ID_ITEMS_HIGHEST", QT_TRANSLATE_NOOP("EditorWindow", "Highest (10)"), kPriorityText},
    CommandInfo{ID_ITEMS_VERYHIGH, "ID_ITEMS_VERYHIGH", QT_TRANSLATE_NOOP("EditorWindow", "Very High (8)"),
                kPriorityText},
    CommandInfo{ID_ITEMS_ABOVEAVERAGE, "ID_ITEMS_ABOVEAVERAGE", QT_TRANSLATE_NOOP("EditorWindow", "Above Average (6)"),
                kPriorityText},
    CommandInfo{ID_ITEMS_AVERAGE, "ID_ITEMS_AVERAGE", QT_TRANSLATE_NOOP("EditorWindow", "Average (5)"), kPriorityText},
    CommandInfo{ID_ITEMS_BELOWAVERAGE, "ID_ITEMS_BELOWAVERAGE", QT_TRANSLATE_NOOP("EditorWindow", "Below Average (4)"),
                kPriorityText},
    CommandInfo{ID_ITEMS_VERYLOW, "ID_ITEMS_VERYLOW", QT_TRANSLATE_NOOP("EditorWindow", "Very Low (2)"), kPriorityText},
    CommandInfo{ID_ITEMS_LOWEST, "ID_ITEMS_LOWEST", QT_TRANSLATE_NOOP("EditorWindow", "Lowest (0)"), kPriorityText},
    CommandInfo{ID_ITEMS_CUSTOMPRIORITY, "ID_ITEMS_CUSTOMPRIORITY",
                QT_TRANSLATE_NOOP("EditorWindow", "Custom Priority..."), QT_TRANSLATE_NOOP("EditorWindow", "")},
    CommandInfo{ID_ITEMS_OPENURL, "ID_ITEMS_OPENURL", QT_TRANSLATE_NOOP("EditorWindow", "Open &URL"),
                QT_TRANSLATE_NOOP("EditorWindow", "Open the Selected URL in your Default Browser")},
    CommandInfo{
        ID_ITEMS_OPENLINKEDONURL, "ID_ITEMS_OPENLINKEDONURL", QT_TRANSLATE_NOOP("EditorWindow", "Open &Linked On URL"),
        QT_TRANSLATE_NOOP("EditorWindow", "Open the URL that links to the selected URL in your default browser")},
    CommandInfo{ID_ITEMS_COPYURLTOCLIPBOARD, "ID_ITEMS_COPYURLTOCLIPBOARD",
                QT_TRANSLATE_NOOP("EditorWindow", "&Copy URL to Clipboard"),
                QT_TRANSLATE_NOOP("EditorWindow", "Copy the selected URL to the windows clipboard")},
    CommandInfo{ID_ITEMS_VIEWEDITUSERNOTES, "ID_ITEMS_VIEWEDITUSERNOTES",
                QT_TRANSLATE_NOOP("EditorWindow", "&View/Edit User Notes"),
                QT_TRANSLATE_NOOP("EditorWindow", "View or Set User Notes for the selected URL")},
    CommandInfo{ID_ITEMS_VIEWFULLITEMDETAILS, "ID_ITEMS_VIEWFULLITEMDETAILS",
                QT_TRANSLATE_NOOP("EditorWindow", "View Full &Item Details"),
                QT_TRANSLATE_NOOP("EditorWindow", "View the full details of the selected item")},
    CommandInfo{ID_CONTEXT_EDITLOCALFILE, "ID_CONTEXT_EDITLOCALFILE",
                QT_TRANSLATE_NOOP("EditorWindow", "Edit Local File"),
                QT_TRANSLATE_NOOP("EditorWindow", "Edit the local copy of this file in your default HTML editor")},
    CommandInfo{ID_EDIT_SYNCHRONIZESELECTED, "ID_EDIT_SYNCHRONIZESELECTED",
                QT_TRANSLATE_NOOP("EditorWindow", "&Synchronize Selected with Live Web"),
                QT_TRANSLATE_NOOP("EditorWindow",
                                  "Resynchronize the selected item(s) Title/Meta Tags/Size with your live website")},
    CommandInfo{ID_HELP_USERSMANUAL, "ID_HELP_USERSMANUAL", QT_TRANSLATE_NOOP("EditorWindow", "&User's Manual"),
                QT_TRANSLATE_NOOP("EditorWindow", "View the program User's Manual")},
    CommandInfo{ID_HELP_QUICKSTARTGUIDE, "ID_HELP_QUICKSTARTGUIDE",
                QT_TRANSLATE_NOOP("EditorWindow", "&Quick Start Guide"), QT_TRANSLATE_NOOP("EditorWindow", "")},
    CommandInfo{ID_HELP_BUGREPORTSUGGESTION, "ID_HELP_BUGREPORTSUGGESTION",
                QT_TRANSLATE_NOOP("EditorWindow", "&Bug Report/Suggestion"),
                QT_TRANSLATE_NOOP("EditorWindow", "Report a bug or submit a suggestion for a future version")},
    CommandInfo{ID_APP_ABOUT, "ID_APP_ABOUT", QT_TRANSLATE_NOOP("EditorWindow", "&About Sitemap Varnolt..."),
                QT_TRANSLATE_NOOP("EditorWindow", "Display program information, version number and copyright")},
    CommandInfo{ID_RELATED_COMMANDLINEGUIDE, "ID_RELATED_COMMANDLINEGUIDE",
                QT_TRANSLATE_NOOP("EditorWindow", "&Command Line (varnolt-cli) Guide"),
                QT_TRANSLATE_NOOP(
                    "EditorWindow",
                    "Read how varnolt-cli collects, checks, generates and uploads from scripts and scheduled jobs")},
    CommandInfo{ID_RELATED_HOMEPAGE, "ID_RELATED_HOMEPAGE",
                QT_TRANSLATE_NOOP("EditorWindow", "Sitemap Varnolt &Home Page"),
                QT_TRANSLATE_NOOP("EditorWindow", "Visit the Sitemap Varnolt web site")},
};

// Each menu list is read in order, and kSeparator marks a separator line, not a command. File is
// grouped as new/open, save/save as, print, then exit.
constexpr int kFile[] = {ID_FILE_NEW, ID_FILE_OPEN,  kSeparator, ID_FILE_SAVE, ID_FILE_SAVE_AS,
                         kSeparator,  ID_FILE_PRINT, kSeparator, ID_APP_EXIT};
// Edit holds the selection commands, then the find-based highlight on its own, then the two remove
// commands.
constexpr int kEdit[] = {
    ID_EDIT_SELECTALL,      ID_EDIT_SELECTHIGHLIGHTED,      kSeparator, ID_EDIT_SELECTBASEDONFIND, kSeparator,
    ID_EDIT_REMOVESELECTED, ID_EDIT_REMOVEANDIGNORESELECTED};
// kSubmenuFindProblems stands for a whole submenu, and EditorSubmenu supplies its title, object
// name and list (kFindProblems).
constexpr int kView[] = {kSubmenuFindProblems, kSeparator, ID_VIEW_ITEMDETAILS, kSeparator, ID_VIEW_MOSTRECENTREPORT};
// Highlight checks are grouped by kind, with Clear Highlights last after its own separator.
constexpr int kFindProblems[] = {ID_VIEW_HIGHLIGHTERRORS,
                                 ID_VIEW_HIGHLIGHTPAGESMISSINGTITLETAG,
                                 ID_VIEW_HIGHLIGHTPAGESMISSINGMETAKEYWORDS,
                                 ID_VIEW_HIGHLIGHTPAGESMISSINGMETADESCRIPTION,
                                 kSeparator,
                                 ID_VIEW_HIGHLIGHTGOOGLEIGNOREDURLS,
                                 ID_VIEW_CHECKURLCONSISTENCIES,
                                 kSeparator,
                                 ID_VIEW_HIGHLIGHTPAGESNOTINDEXEDONGOOGLE,
                                 kSeparator,
                                 ID_VIEW_COMPAREPUBLISHEDSITEMAP,
                                 kSeparator,
                                 ID_VIEW_CLEARHIGHLIGHTS};
// Tools holds the four collect commands, then the three sitemap generators, then the two index
// checks. Two generator ids carry the FILE prefix yet sit here, so an id's prefix does not decide
// its menu.
constexpr int kTools[] = {ID_TOOLS_COLLECTDATAFROMLIVEWEBSITE,
                          ID_TOOLS_COLLECTDATAFROMFTPFOLDER,
                          ID_TOOLS_COLLECTDATAFROMLOCALFOLDER,
                          ID_TOOLS_COLLECTDATAFROMURLLIST,
                          kSeparator,
                          ID_FILE_GENERATEGOOGLESITEMAPXML,
                          ID_FILE_GENERATESTATICSITEMAPHTML,
                          ID_TOOLS_GENERATETEXTYAHOOSITEMAP,
                          kSeparator,
                          ID_TOOLS_CHECKAGAINSTGOOGLEINDEX,
                          ID_TOOLS_CHECKAGAINSTINDEXEDLIST};
// Items opens with three submenus that EditorSubmenu expands, followed by commands that act on the
// selected rows. kContext repeats most of this order but moves Edit Local File to the end and adds
// the two remove commands from Edit. A change to one list is therefore not carried to the other.
constexpr int kItems[] = {kSubmenuLastModified,
                          kSubmenuChangeFreq,
                          kSubmenuPriority,
                          kSeparator,
                          ID_ITEMS_OPENURL,
                          ID_ITEMS_OPENLINKEDONURL,
                          kSeparator,
                          ID_ITEMS_COPYURLTOCLIPBOARD,
                          kSeparator,
                          ID_ITEMS_VIEWEDITUSERNOTES,
                          ID_ITEMS_VIEWFULLITEMDETAILS,
                          kSeparator,
                          ID_CONTEXT_EDITLOCALFILE,
                          kSeparator,
                          ID_EDIT_SYNCHRONIZESELECTED};
// Related Software has two entries and no separators.
constexpr int kRelated[] = {ID_RELATED_COMMANDLINEGUIDE, ID_RELATED_HOMEPAGE};
// Help ends with About, set apart by a separator.
constexpr int kHelp[] = {
    ID_HELP_USERSMANUAL, ID_HELP_QUICKSTARTGUIDE, kSeparator, ID_HELP_BUGREPORTSUGGESTION, kSeparator, ID_APP_ABOUT};
// Set Last Modified offers today's date, then a custom date after a separator.
constexpr int kLastModified[] = {ID_ITEMS_TOTODAYSDATE, kSeparator, ID_ITEMS_TOCUSTOMDATE};
// Runs from most to least frequent, in the same order as the cases in ChangeFreqOf.
constexpr int kChangeFreq[] = {ID_ITEMS_ALWAYS,  ID_ITEMS_HOURLY, ID_ITEMS_DAILY, ID_ITEMS_WEEKLY,
                               ID_ITEMS_MONTHLY, ID_ITEMS_YEARLY, ID_ITEMS_NEVER};
// Runs from highest to lowest, matching PriorityOf's 10 down to 0. Custom Priority follows a
// separator and has no fixed value, so PriorityOf gives -1 for it.
constexpr int kPriority[] = {ID_ITEMS_HIGHEST,       ID_ITEMS_VERYHIGH, ID_ITEMS_ABOVEAVERAGE, ID_ITEMS_AVERAGE,
                             ID_ITEMS_BELOWAVERAGE,  ID_ITEMS_VERYLOW,  ID_ITEMS_LOWEST,       kSeparator,
                             ID_ITEMS_CUSTOMPRIORITY};
// Context menu for the list, kept as a flat id list with the same three submenu markers as the
// Items menu, so both menus expand them through EditorSubmenu to the same lists.
constexpr int kContext[] = {kSubmenuLastModified,
                            kSubmenuChangeFreq,
                            kSubmenuPriority,
                            kSeparator,
                            ID_ITEMS_OPENURL,
                            ID_ITEMS_OPENLINKEDONURL,
                            kSeparator,
                            ID_ITEMS_COPYURLTOCLIPBOARD,
                            kSeparator,
                            ID_ITEMS_VIEWEDITUSERNOTES,
                            ID_ITEMS_VIEWFULLITEMDETAILS,
                            kSeparator,
                            ID_EDIT_SYNCHRONIZESELECTED,
                            kSeparator,
                            ID_EDIT_REMOVESELECTED,
                            ID_EDIT_REMOVEANDIGNORESELECTED,
                            kSeparator,
                            ID_CONTEXT_EDITLOCALFILE};

// Top-level menus in menu-bar order. Each entry gives the marked title, an object name and its id
// list.
const MenuLayout kMenuBar[] = {
    {QT_TRANSLATE_NOOP("EditorWindow", "&File"), "mnuFile", kFile},
    {QT_TRANSLATE_NOOP("EditorWindow", "&Edit"), "mnuEdit", kEdit},
    {QT_TRANSLATE_NOOP("EditorWindow", "&View"), "mnuView", kView},
    {QT_TRANSLATE_NOOP("EditorWindow", "&Tools"), "mnuTools", kTools},
    {QT_TRANSLATE_NOOP("EditorWindow", "&Item(s)"), "mnuItems", kItems},
    {QT_TRANSLATE_NOOP("EditorWindow", "&Related Software"), "mnuRelatedSoftware", kRelated},
    {QT_TRANSLATE_NOOP("EditorWindow", "&Help"), "mnuHelp", kHelp},
};

} // namespace

// The spans view arrays with static storage that live for the whole program, so callers may keep
// them.
std::span<const CommandInfo> EditorCommandTable() { return kCommands; }
std::span<const MenuLayout> EditorMenuBar() { return kMenuBar; }
// The context menu has no title or object name here, so it is returned as a bare id list rather
// than a MenuLayout.
std::span<const int> EditorContextMenu() { return kContext; }

// Maps a kSubmenu* marker to the title, object name and id list of that submenu.
MenuLayout EditorSubmenu(int submenu) {
    switch (submenu) {
    // Find Problems is the only submenu used by the View menu. The other three are shared by the
    // Items menu and the context menu.
    case kSubmenuFindProblems:
        return {QT_TRANSLATE_NOOP("EditorWindow", "Find Problems"), "mnuFindProblems", kFindProblems};
    case kSubmenuLastModified:
        return {QT_TRANSLATE_NOOP("EditorWindow", "Set Last Modified"), "mnuSetLastModified", kLastModified};
    case kSubmenuChangeFreq:
        return {QT_TRANSLATE_NOOP("EditorWindow", "Set Change Freq"), "mnuSetChangeFreq", kChangeFreq};
    // Any value not matched above, not only kSubmenuPriority, falls through to Set Priority, so
    // callers pass only the four markers.
    default: return {QT_TRANSLATE_NOOP("EditorWindow", "Set Priority"), "mnuSetPriority", kPriority};
    }
}

// Returns the change-frequency word for one of the seven frequency commands, so a single handler
// can serve all seven. For example, ID_ITEMS_WEEKLY gives "Weekly". The words are plain strings
// not marked for translation, unlike the menu texts with the same spelling.
const char* ChangeFreqOf(int command) {
    switch (command) {
    case ID_ITEMS_ALWAYS: return "Always";
    case ID_ITEMS_HOURLY: return "Hourly";
    case ID_ITEMS_DAILY: return "Daily";
    case ID_ITEMS_WEEKLY: return "Weekly";
    case ID_ITEMS_MONTHLY: return "Monthly";
    case ID_ITEMS_YEARLY: return "Yearly";
    case ID_ITEMS_NEVER: return "Never";
    // Any other id gives nullptr rather than an empty string, so a null result tells the caller
    // the command is not a frequency command.
    default: return nullptr;
    }
}

// Returns the 0 to 10 priority that each fixed priority command sets, equal to the number in its
// menu text. For example, ID_ITEMS_ABOVEAVERAGE, shown as "Above Average (6)", gives 6.
int PriorityOf(int command) {
    switch (command) {
    case ID_ITEMS_HIGHEST: return 10;
    case ID_ITEMS_VERYHIGH: return 8;
    case ID_ITEMS_ABOVEAVERAGE: return 6;
    case ID_ITEMS_AVERAGE: return 5;
    case ID_ITEMS_BELOWAVERAGE: return 4;
    case ID_ITEMS_VERYLOW: return 2;
    // Lowest is a real priority of 0, so "no fixed value" needs a value outside the range.
    case ID_ITEMS_LOWEST: return 0;
    // -1 lies outside 0 to 10 and is returned for every other id, including
    // ID_ITEMS_CUSTOMPRIORITY.
    default: return -1;
    }
}

} // namespace varnolt::app
