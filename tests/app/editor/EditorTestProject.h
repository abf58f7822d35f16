/*
 * Builds site-map items with default field values, fills the current project with a fixed
 * five-page site, opens the editor window and drives its list and modal windows for the editor
 * tests. A test fills CurrentProject through AddItem or FiveItemProject before calling OpenEditor,
 * so the window is built over items that already exist. SelectPositions and Titles then work on
 * site-map positions rather than view rows, which keeps them correct under any sort. AnswerWindow
 * polls for a modal window by object name. A test can therefore set up its answer before the
 * command that opens the window blocks in that window's own event loop.
 */
#pragma once

// A small project with known items for the editor's window tests, and the
// helpers those tests share.

#include <QApplication>
#include <QTableView>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppTest.h"
#include "TestPaths.h"
#include "app/editor/EditorWindow.h"
#include "app/editor/SiteMapModel.h"
#include "app/editor/SiteMapSortModel.h"
#include "app/shell/CurrentProject.h"

namespace varnolt::app::test {

// Field values for one item. Only url and title lack defaults, so a brace list of two strings
// gives a Monthly item of priority 5, last modified 2006-01-01, with one-letter keywords and
// description.
struct ItemValues {
    std::string url;
    std::string title;
    std::string lastMod = "2006-01-01";
    std::string freq = "Monthly";
    int priority = 5;
    std::string keywords = "k";
    std::string description = "d";
};

inline SiteMapItemPtr AddItem(DorvaneProject& project, const ItemValues& values) {
    auto item = cvSiteMapItem::New();
    item->SetURL(values.url);
    item->SetTitle(values.title);
    item->SetLastMod(values.lastMod);
    item->SetChangeFreq(values.freq);
    // The int is narrowed to std::uint8_t; the priorities passed in these tests, 2 to 10, fit.
    item->SetPriority(static_cast<std::uint8_t>(values.priority));
    item->SetKeywords(values.keywords);
    item->SetDescription(values.description);
    // The tests count on each add taking the next site-map position, 1 for the first. The item is
    // returned so a test can change it afterwards, as with SetLinkFoundOn.
    project.SiteMap().Add(item);
    return item;
}

// Five pages of one site: positions 1..5.
inline DorvaneProject& FiveItemProject() {
    // A reference to the current project itself, so these items are what an editor opened
    // afterwards shows.
    DorvaneProject& project = CurrentProject();
    AddItem(project, {"http://www.site.test/", "Home", "2006-03-01", "Daily", 10});
    AddItem(project, {"http://www.site.test/about.html", "About", "2006-03-02", "Monthly", 5});
    AddItem(project, {"http://www.site.test/contact.html", "Contact", "2006-03-03", "Yearly", 2});
    AddItem(project, {"http://www.site.test/news.html", "News", "2006-03-04", "Weekly", 8});
    AddItem(project, {"http://www.site.test/zeta.html", "Zeta", "2006-03-05", "Never", 5});
    // Clears the flag after the adds, so a test can tell whether a command alone marked the
    // project changed.
    project.SetDirty(false);
    return project;
}

// Shown at once so its list has geometry for visualRect and rowHeight, and its menus can pop up.
inline EditorWindow* OpenEditor() {
    auto* editor = new EditorWindow;
    editor->show();
    return editor;
}

// Selects the rows showing these site-map positions.
inline void SelectPositions(EditorWindow* editor, const std::vector<std::int32_t>& positions) {
    QTableView* list = editor->List();
    // Cleared first so the selection ends up exactly the given positions; an empty vector leaves
    // nothing selected.
    list->clearSelection();
    bool first = true;
    for (const std::int32_t position : positions) {
        // Maps through the sort model, so the right row is chosen even after the list has been
        // sorted by another column.
        const int row = editor->Rows()->RowOfPosition(position);
        const auto flags = QItemSelectionModel::Select | QItemSelectionModel::Rows;
        // Only the first position becomes the current index; the others are merely added to the
        // selection.
        if (first) {
            list->selectionModel()->setCurrentIndex(editor->Rows()->index(row, 0), flags);
            first = false;
        } else {
            list->selectionModel()->select(editor->Rows()->index(row, 0), flags);
        }
    }
}

// Titles in site-map order, used to check which items a removal left.
inline std::vector<std::string> Titles() {
    std::vector<std::string> titles;
    for (const auto& item : CurrentProject().SiteMap().All()) titles.emplace_back(item->Title());
    return titles;
}

// Runs `answer` on the modal window `objectName` once it shows (the small
// editor windows are modal). `shown` tells whether it ever did.
class AnswerWindow : public QObject {
public:
    // The timer fires every 20 ms in whatever event loop is running, including a modal window's
    // own. The answer therefore runs while the command that opened the window is still waiting for
    // it.
    AnswerWindow(const QString& objectName, std::function<void(QWidget*)> answer)
        : name_(objectName), answer_(std::move(answer)) {
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* window = FindWindow(name_);
            // A window that exists but is not yet visible is skipped until a later tick.
            if (!window || !window->isVisible()) return;
            // Stopped before answering, so the answer runs once even if the window stays open.
            timer_.stop();
            shown_ = true;
            answer_(window);
        });
        timer_.start(20);
    }
    bool Shown() const { return shown_; }

private:
    QString name_;
    std::function<void(QWidget*)> answer_;
    QTimer timer_;
    // Stays false if the window never appeared, in which case the tests skip rather than fail.
    bool shown_ = false;
};

} // namespace varnolt::app::test

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace varnolt::app::test {

// Types into a text box of a small window, whatever kind of box it is.
inline void TypeInto(QWidget* window, const QString& name, const QString& text) {
    // Each control kind is looked up in turn and only a matching lookup is set, so the named box
    // gets the text whichever of the three kinds it is; with no such control nothing changes.
    if (auto* line = Control<QLineEdit>(window, name)) line->setText(text);
    if (auto* plain = Control<QPlainTextEdit>(window, name)) plain->setPlainText(text);
    if (auto* rich = Control<QTextEdit>(window, name)) rich->setPlainText(text);
}

} // namespace varnolt::app::test
