/*
 * Fills a fresh current project with a sample shop site, then grabs the main editor twice. The
 * first shot has error highlighting and the details pane switched on; the second has highlights
 * cleared, all rows selected and the run panel showing fixed progress words. Afterwards the editor
 * is deleted and the current project is replaced with an empty one, so the dialog screenshots and
 * everything after them start from defaults.
 */
#include <QTableView>

#include <memory>

#include "app/editor/EditorCommands.h"
#include "app/editor/EditorWindow.h"
#include "app/editor/SiteMapModel.h"
#include "app/screenshots/EditorDialogScreenshots.h"
#include "app/screenshots/Screenshots.h"
#include "app/shell/CurrentProject.h"
#include "collect/TagSync.h"
#include "run/LongRun.h"

namespace varnolt::app {

namespace {

// A small shop site with a few pages the Find Problems rules catch.
void FillSampleProject(DorvaneProject& project) {
    // One sample page: a path relative to the site root, the values stored on its item, and the
    // flag passed to SetOnGoogle.
    struct Page {
        const char* path;
        const char* title;
        const char* lastMod;
        const char* freq;
        int priority;
        bool google;
    };
    const Page pages[] = {
        {"", "Example Shop - Blue Widgets and More", "2026-11-30", "Daily", 10, true},
        {"about.html", "About Example Shop", "2026-10-02", "Monthly", 6, true},
        {"contact.html", "Contact Us", "2026-10-02", "Yearly", 5, true},
        {"catalog/index.html", "Catalog", "2026-11-28", "Weekly", 8, true},
        {"catalog/widgets.html", "Blue Widgets", "2026-11-28", "Weekly", 8, false},
        {"catalog/item.php?id=17", "Widget 17", "2026-11-20", "Weekly", 5, false},
        {"old/specials.html", "404 Error - File Not Found", "2025-03-14", "Monthly", 2, false},
        {"news/index.html", "News", "2026-12-01", "Daily", 6, true},
        {"news/draft.html", "Untitled Document", "2026-12-10", "Daily", 4, false},
        {"help/faq.html", "Frequently Asked Questions", "2026-08-19", "Monthly", 5, true},
        {"help/shipping.html", "Shipping and Returns", "2026-08-19", "Yearly", 4, true},
        {"privacy.html", "Privacy Policy", "2026-01-05", "Yearly", 2, true},
    };
    for (const Page& page : pages) {
        auto item = cvSiteMapItem::New();
        // An empty path gives the site root itself, so the first row is the home page.
        item->SetURL(std::string("http://www.example-shop.com/") + page.path);
        item->SetTitle(page.title);
        item->SetLastMod(page.lastMod);
        item->SetChangeFreq(page.freq);
        item->SetPriority(static_cast<std::uint8_t>(page.priority));
        item->SetOnGoogle(page.google);
        item->SetKeywords("widgets, blue widgets, example shop");
        item->SetDescription(std::string("Example Shop: ") + page.title + ".");
        item->SetLinkFoundOn("http://www.example-shop.com/");
        // A made-up size that grows with the title so the rows differ: "News" has 4 characters and
        // gives 4096 + 517 * 4 = 6164.
        item->SetPageSize(4096 + 517 * static_cast<int>(std::string(page.title).size()));
        project.SiteMap().Add(item);
    }
    // Clears the changed flag so the sample does not count as unsaved work.
    project.SetDirty(false);
}

} // namespace

void TakeEditorScreenshots(ScreenshotWriter& writer) {
    // The editor works on the current project, so the sample must be in place before the window is
    // built.
    FillSampleProject(NewCurrentProject());

    auto* editor = new EditorWindow;
    // The view options are set through the same command ids the menus use, before the first grab.
    editor->OnCommand(ID_VIEW_HIGHLIGHTERRORS);
    editor->OnCommand(ID_VIEW_ITEMDETAILS);
    writer.Grab(editor, QStringLiteral("frmViewMap"));

    editor->OnCommand(ID_VIEW_CLEARHIGHLIGHTS);
    editor->OnCommand(ID_VIEW_ITEMDETAILS);
    editor->SelectAll();
    // Fixed words instead of a real run, so the running picture comes out the same every time.
    ProgressSnapshot snapshot;
    snapshot.progress = VARNOLT_TR("Progress", "Data Synchronization In Progress...");
    snapshot.collected = Words(kSynchronizedLabel, 5);
    snapshot.remaining = Words(kLeftToSynchronizeLabel, 7);
    snapshot.timeRemaining = kTimeCalculating;
    editor->ShowRunPanel(snapshot);
    writer.Grab(editor, QStringLiteral("frmViewMap-running"));

    // The editor is heap-allocated and deleted here, before NewCurrentProject replaces the project
    // it was built on.
    editor->setAttribute(Qt::WA_DeleteOnClose, false);
    delete editor;
    // An empty project, so the following screenshots do not show the shop sample.
    NewCurrentProject();
    TakeEditorDialogScreenshots(writer);
}

} // namespace varnolt::app
