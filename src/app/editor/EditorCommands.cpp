#include "app/editor/EditorCommands.h"

#include <QtGlobal>

#include <array>

namespace varnolt::app {

namespace {

#define CMD(id, caption, description)                                                                                  \
    CommandInfo { id, #id, QT_TRANSLATE_NOOP("EditorWindow", caption), description }

const char* const kChangeFreqText =
    QT_TRANSLATE_NOOP("EditorWindow", "Update the change frequency for the selected item(s)");
const char* const kPriorityText =
    QT_TRANSLATE_NOOP("EditorWindow", "Update the internal site priority for the selected item(s)");

const std::array kCommands = {
    CMD(ID_FILE_NEW, "&New Project", "Start a new project from the main menu"),
    CMD(ID_FILE_OPEN, "&Open Project...", "Open an existing project"),
    CMD(ID_FILE_SAVE, "&Save Project", "Save the current project"),
    CMD(ID_FILE_SAVE_AS, "Save Project &As...", "Save the current project with a new file name"),
    CMD(ID_FILE_PRINT, "&Print", "Print the current project list to your default printer"),
    CMD(ID_APP_EXIT, "E&xit", "Quit the application; prompts to save project"),
    CMD(ID_EDIT_SELECTALL, "Select &All", "Select all list items"),
    CMD(ID_EDIT_SELECTHIGHLIGHTED, "Select &Highlighted", "Select the currently highlighted matches"),
    CMD(ID_EDIT_SELECTBASEDONFIND, "Highlight Based on &Find...", "Highlight list items based on search text"),
    CMD(ID_EDIT_REMOVESELECTED, "&Remove Selected", "Permenantly remove the selected items from your list"),
    CMD(ID_EDIT_REMOVEANDIGNORESELECTED, "Remove and &Ignore Selected",
        "Remove the selected items and add them to the project's ignore list"),
    CMD(ID_VIEW_ITEMDETAILS, "Show Full Item &Details",
        "Show full details for each list item (meta tags, linked on, file size)"),
    CMD(ID_VIEW_MOSTRECENTREPORT, "Most &Recent Report", "View the most recent collection report for this project"),
    CMD(ID_VIEW_HIGHLIGHTERRORS, "Highlight 404 &Errors", "Highlight list items that are probably HTTP 404 Errors"),
    CMD(ID_VIEW_HIGHLIGHTPAGESMISSINGTITLETAG, "Highlight Pages Missing &Title Tag",
        "Highlight list items that are missing the HTML <title> tag"),
    CMD(ID_VIEW_HIGHLIGHTPAGESMISSINGMETAKEYWORDS, "Highlight Pages Missing Meta &Keywords",
        "Highlight list items that are missing the META keywords tag"),
    CMD(ID_VIEW_HIGHLIGHTPAGESMISSINGMETADESCRIPTION, "Highlight Pages Missing Meta &Description",
        "Highlight list items that are missing the META description tag"),
    CMD(ID_VIEW_HIGHLIGHTGOOGLEIGNOREDURLS, "Highlight &Google Ignored URLs",
        "Highlights items that Google will not index based on their URL or parameters"),
    CMD(ID_VIEW_CHECKURLCONSISTENCIES, "Check &URL Domain Name Consistencies",
        "Highlight list items with domain names that don't match the primary list item"),
    CMD(ID_VIEW_HIGHLIGHTPAGESNOTINDEXEDONGOOGLE, "Highlight Pages &Not Indexed on Google",
        "Highlights your pages that were not indexed by Google on your last scan."),
    CMD(ID_VIEW_COMPAREPUBLISHEDSITEMAP, "Compare with &Published Sitemap...",
        "Highlight list items missing from the sitemap published on your web site, and list the URLs it holds that "
        "this list does not"),
    CMD(ID_VIEW_CLEARHIGHLIGHTS, "Clear &Highlights", "Remove all highlights from the list"),
    CMD(ID_TOOLS_COLLECTDATAFROMLIVEWEBSITE, "Collect Data from Live &Website",
        "Collect or refresh data for this site map from a live website"),
    CMD(ID_TOOLS_COLLECTDATAFROMFTPFOLDER, "Collect Data from &FTP Folder",
        "Collect or refresh data for this site map from an FTP folder"),
    CMD(ID_TOOLS_COLLECTDATAFROMLOCALFOLDER, "Collect Data from &Local Folder",
        "Collect or refresh data for this site map from a local folder"),
    CMD(ID_TOOLS_COLLECTDATAFROMURLLIST, "Collect Data from a List of &URLs...",
        "Add the pages named in a list of URLs, an access log, a web archive index or a sitemap"),
    CMD(ID_FILE_GENERATEGOOGLESITEMAPXML, "Generate &Google Sitemap (XML)",
        "Generate a Google XML Sitemap based on this list"),
    CMD(ID_FILE_GENERATESTATICSITEMAPHTML, "Generate Static Sitemap (&HTML)",
        "Generate a static HTML Sitemap based on this list"),
    CMD(ID_TOOLS_GENERATETEXTYAHOOSITEMAP, "Generate General/&Yahoo Sitemap (TXT)",
        "Generate a flat text file Sitemap, used on Yahoo and on some other search engines"),
    CMD(ID_TOOLS_CHECKAGAINSTGOOGLEINDEX, "Check Against Google &Index",
        "Check your site map against Google's index of your site to see which pages are indexed."),
    CMD(ID_TOOLS_CHECKAGAINSTINDEXEDLIST, "Check Against Indexed Pages &List...",
        "Mark the pages listed in an indexed-pages list exported from Google's webmaster console."),
    CMD(ID_ITEMS_TOTODAYSDATE, "Today's Date", "Update the selected item(s) modified date to Today's Date"),
    CMD(ID_ITEMS_TOCUSTOMDATE, "Custom Date...",
        "Update the selected item(s) modified date to a custom date you select"),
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
    CMD(ID_ITEMS_CUSTOMPRIORITY, "Custom Priority...", ""),
    CMD(ID_ITEMS_OPENURL, "Open &URL", "Open the Selected URL in your Default Browser"),
    CMD(ID_ITEMS_OPENLINKEDONURL, "Open &Linked On URL",
        "Open the URL that links to the selected URL in your default browser"),
    CMD(ID_ITEMS_COPYURLTOCLIPBOARD, "&Copy URL to Clipboard", "Copy the selected URL to the windows clipboard"),
    CMD(ID_ITEMS_VIEWEDITUSERNOTES, "&View/Edit User Notes", "View or Set User Notes for the selected URL"),
    CMD(ID_ITEMS_VIEWFULLITEMDETAILS, "View Full &Item Details", "View the full details of the selected item"),
    CMD(ID_CONTEXT_EDITLOCALFILE, "Edit Local File", "Edit the local copy of this file in your default HTML editor"),
    CMD(ID_EDIT_SYNCHRONIZESELECTED, "&Synchronize Selected with Live Web",
        "Resynchronize the selected item(s) Title/Meta Tags/Size with your live website"),
    CMD(ID_HELP_USERSMANUAL, "&User's Manual", "View the program User's Manual"),
    CMD(ID_HELP_QUICKSTARTGUIDE, "&Quick Start Guide", ""),
    CMD(ID_HELP_BUGREPORTSUGGESTION, "&Bug Report/Suggestion",
        "Report a bug or submit a suggestion for a future version"),
    CMD(ID_APP_ABOUT, "&About Sitemap Varnolt...", "Display program information, version number and copyright"),
    CMD(ID_RELATED_COMMANDLINEGUIDE, "&Command Line (varnolt-cli) Guide",
        "Read how varnolt-cli collects, checks, generates and uploads from scripts and scheduled jobs"),
    CMD(ID_RELATED_HOMEPAGE, "Sitemap Varnolt &Home Page", "Visit the Sitemap Varnolt web site"),
};

#undef CMD

constexpr int kFile[] = {ID_FILE_NEW, ID_FILE_OPEN,  kSeparator, ID_FILE_SAVE, ID_FILE_SAVE_AS,
                         kSeparator,  ID_FILE_PRINT, kSeparator, ID_APP_EXIT};
constexpr int kEdit[] = {
    ID_EDIT_SELECTALL,      ID_EDIT_SELECTHIGHLIGHTED,      kSeparator, ID_EDIT_SELECTBASEDONFIND, kSeparator,
    ID_EDIT_REMOVESELECTED, ID_EDIT_REMOVEANDIGNORESELECTED};
constexpr int kView[] = {kSubmenuFindProblems, kSeparator, ID_VIEW_ITEMDETAILS, kSeparator, ID_VIEW_MOSTRECENTREPORT};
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
constexpr int kRelated[] = {ID_RELATED_COMMANDLINEGUIDE, ID_RELATED_HOMEPAGE};
constexpr int kHelp[] = {
    ID_HELP_USERSMANUAL, ID_HELP_QUICKSTARTGUIDE, kSeparator, ID_HELP_BUGREPORTSUGGESTION, kSeparator, ID_APP_ABOUT};
constexpr int kLastModified[] = {ID_ITEMS_TOTODAYSDATE, kSeparator, ID_ITEMS_TOCUSTOMDATE};
constexpr int kChangeFreq[] = {ID_ITEMS_ALWAYS,  ID_ITEMS_HOURLY, ID_ITEMS_DAILY, ID_ITEMS_WEEKLY,
                               ID_ITEMS_MONTHLY, ID_ITEMS_YEARLY, ID_ITEMS_NEVER};
constexpr int kPriority[] = {ID_ITEMS_HIGHEST,       ID_ITEMS_VERYHIGH, ID_ITEMS_ABOVEAVERAGE, ID_ITEMS_AVERAGE,
                             ID_ITEMS_BELOWAVERAGE,  ID_ITEMS_VERYLOW,  ID_ITEMS_LOWEST,       kSeparator,
                             ID_ITEMS_CUSTOMPRIORITY};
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

std::span<const CommandInfo> EditorCommandTable() { return kCommands; }
std::span<const MenuLayout> EditorMenuBar() { return kMenuBar; }
std::span<const int> EditorContextMenu() { return kContext; }

MenuLayout EditorSubmenu(int submenu) {
    switch (submenu) {
    case kSubmenuFindProblems:
        return {QT_TRANSLATE_NOOP("EditorWindow", "Find Problems"), "mnuFindProblems", kFindProblems};
    case kSubmenuLastModified:
        return {QT_TRANSLATE_NOOP("EditorWindow", "Set Last Modified"), "mnuSetLastModified", kLastModified};
    case kSubmenuChangeFreq:
        return {QT_TRANSLATE_NOOP("EditorWindow", "Set Change Freq"), "mnuSetChangeFreq", kChangeFreq};
    default: return {QT_TRANSLATE_NOOP("EditorWindow", "Set Priority"), "mnuSetPriority", kPriority};
    }
}

const char* ChangeFreqOf(int command) {
    switch (command) {
    case ID_ITEMS_ALWAYS: return "Always";
    case ID_ITEMS_HOURLY: return "Hourly";
    case ID_ITEMS_DAILY: return "Daily";
    case ID_ITEMS_WEEKLY: return "Weekly";
    case ID_ITEMS_MONTHLY: return "Monthly";
    case ID_ITEMS_YEARLY: return "Yearly";
    case ID_ITEMS_NEVER: return "Never";
    default: return nullptr;
    }
}

int PriorityOf(int command) {
    switch (command) {
    case ID_ITEMS_HIGHEST: return 10;
    case ID_ITEMS_VERYHIGH: return 8;
    case ID_ITEMS_ABOVEAVERAGE: return 6;
    case ID_ITEMS_AVERAGE: return 5;
    case ID_ITEMS_BELOWAVERAGE: return 4;
    case ID_ITEMS_VERYLOW: return 2;
    case ID_ITEMS_LOWEST: return 0;
    default: return -1;
    }
}

} // namespace varnolt::app
