/*
 * Builds each of the editor's small dialog windows in turn, fills a few child widgets (looked up
 * by object name) or a sample item with example values, and hands each window to the
 * ScreenshotWriter to be shown and saved under its object-style name. Each window lives in its own
 * block, so it is destroyed right after its grab and before the next one is built.
 */
#include "app/screenshots/EditorDialogScreenshots.h"

#include <QCalendarWidget>
#include <QDate>
#include <QLineEdit>

#include "app/editor/FindWindow.h"
#include "app/editor/GoogleIndexWindow.h"
#include "app/editor/InputWindow.h"
#include "app/editor/ItemDetailsWindow.h"
#include "app/editor/SelectDateWindow.h"
#include "app/screenshots/Screenshots.h"
#include "model/DorvaneProject.h"

namespace varnolt::app {

void TakeEditorDialogScreenshots(ScreenshotWriter& writer) {
    {
        InputWindow window(QObject::tr("Custom Priority"),
                           QObject::tr("Enter the priority for the selected items (0.0 to 1.0):"),
                           QStringLiteral("0.5"));
        writer.Grab(&window, QStringLiteral("frmInput"));
    }
    {
        SelectDateWindow window;
        // Each lookup is guarded: if no child of that name and type exists, the window is grabbed
        // with its default contents.
        if (auto* calendar = window.findChild<QCalendarWidget*>(QStringLiteral("ctMonth")))
            calendar->setSelectedDate(QDate(2006, 3, 5));
        writer.Grab(&window, QStringLiteral("frmSelectDate"));
    }
    {
        FindWindow window(nullptr);
        if (auto* text = window.findChild<QLineEdit*>(QStringLiteral("txtContain")))
            text->setText(QStringLiteral("about"));
        writer.Grab(&window, QStringLiteral("frmFind"));
    }
    {
        // The project is declared before the window, so it outlives the window that is given its
        // address and is destroyed only after it.
        DorvaneProject project;
        GoogleIndexWindow window(QStringLiteral("www.example.com"), nullptr, &project);
        writer.Grab(&window, QStringLiteral("frmGoogleIndex"));
    }
    {
        // A stack item filled by hand with every field the details window shows, including three
        // alternates and two images.
        cvSiteMapItem item;
        item.SetURL("http://www.example.com/products/about.html");
        item.SetTitle("About Our Products - Example Widgets");
        item.SetKeywords("widgets, gadgets, example products");
        item.SetDescription("Everything about the widgets and gadgets we make, with prices and delivery times.");
        item.SetLinkFoundOn("http://www.example.com/index.html");
        item.SetAlternates({{"en", "http://www.example.com/products/about.html"},
                            {"de", "http://www.example.com/de/produkte/about.html"},
                            {"x-default", "http://www.example.com/products/about.html"}});
        item.SetImages({"http://www.example.com/images/widgets.jpg", "https://cdn.example.com/gadgets-2x.jpg"});
        // No network for pictures: the browser stays empty.
        ItemDetailsWindow window(item, nullptr, false);
        writer.Grab(&window, QStringLiteral("frmURLDetails"));
    }
}

} // namespace varnolt::app
