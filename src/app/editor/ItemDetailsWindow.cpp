/*
 * Builds the non-modal window that shows one site map item's fields and its page, and runs Refresh
 * Tags Now. BuildTop must run before BuildBrowser, which reads the URL back from txtURL_. Refresh
 * Tags Now hands an ItemDetailsFetch to a RunWorker. Its finished signal leads to
 * MergeFetchedPage, which waits until no other run is active, then passes the current project, URL
 * and page to RefreshTagsFromPage and shows the item returned. Its failed signal leads to
 * RefreshFailed. Both paths end in EndRefresh, which drops the fetch and restores the button.
 * ShowItemDetails keeps one window per item URL.
 */
#include "app/editor/ItemDetailsWindow.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#ifdef VARNOLT_HAVE_WEBENGINE
#include <QWebEngineView>

#include "app/editor/ItemDetailsPage.h"
#else
#include <QTextBrowser>
#endif

#include "app/editor/EditorDialogs.h"
#include "app/editor/EmbeddedBrowser.h"
#include "app/editor/ItemDetailsFetch.h"
#include "app/editor/ItemDetailsNavigation.h"
#include "app/run/RunWorker.h"
#include "app/shell/CurrentProject.h"
#include "app/shell/Dialogs.h"
#include "app/shell/ShownText.h"
#include "app/shell/SingleWindows.h"
#include "app/shell/UserMessageBox.h"
#include "app/shell/WindowLook.h"
#include "editor/ItemDetails.h"
#include "editor/ItemLinks.h"
#include "editor/RefreshTags.h"

namespace varnolt::app {
namespace {

// Passing the size lets a string_view without a terminator convert correctly.
QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The cursor is put at 0 so a long value shows its start rather than its end.
QLineEdit* ReadOnlyField(const char* name, std::string_view text, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setReadOnly(true);
    field->setText(FromUtf8(text));
    field->setCursorPosition(0);
    return field;
}

} // namespace

// Qt::Window makes the widget a top-level window while owner still parents it, and
// WA_DeleteOnClose frees it when it closes.
ItemDetailsWindow::ItemDetailsWindow(const cvSiteMapItem& item, QWidget* owner, bool withBrowser)
    : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("frmURLDetails"));
    setWindowTitle(tr("Sitemap Item Detailed Summary"));
    setAttribute(Qt::WA_DeleteOnClose);

    // The worker is a child of the window, and its signals are connected before any run can start.
    worker_ = new RunWorker(this);
    connect(worker_, &RunWorker::finished, this, &ItemDetailsWindow::MergeFetchedPage);
    connect(worker_, &RunWorker::failed, this, &ItemDetailsWindow::RefreshFailed);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(BuildTop(item));
    // Instead of the page when the browser cannot show one.
    lblPageState_ = new QLabel(this);
    lblPageState_->setObjectName(QStringLiteral("lblPageState"));
    lblPageState_->setWordWrap(true);
    lblPageState_->setContentsMargins(8, 8, 8, 8);
    lblPageState_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblPageState_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblPageState_->hide();
    layout->addWidget(lblPageState_);
    // Stretch 1 gives the browser all the height left over by the top panel and the state label.
    layout->addWidget(BuildBrowser(withBrowser), 1);

    // Designed 11670 x 6960 twips (15 twips a pixel), centred on the screen.
    resize(11670 / 15, 6960 / 15);
    // With no primary screen, the window keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

ItemDetailsWindow::~ItemDetailsWindow() = default;

QWidget* ItemDetailsWindow::BuildTop(const cvSiteMapItem& item) {
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("fraTop"));
    UseLightGreyBackground(top);

    txtURL_ = ReadOnlyField("txtURL", item.URL(), top);
    // setMaxLength cuts any longer URL to 1000 characters, and BuildBrowser and RefreshTags both
    // read this possibly shortened text. Resetting the cursor after the cut keeps the start of the
    // URL in view.
    txtURL_->setMaxLength(1000);
    txtURL_->setCursorPosition(0);
    txtTitle_ = ReadOnlyField("txtTitle", item.Title(), top);
    txtKeywords_ = ReadOnlyField("txtKeywords", item.Keywords(), top);
    txtDescription_ = ReadOnlyField("txtDescription", item.Description(), top);
    // The page's language versions and images, a few lines each.
    const auto listField = [top](const char* name) {
        auto* field = new QPlainTextEdit(top);
        field->setObjectName(QString::fromLatin1(name));
        field->setReadOnly(true);
        field->setLineWrapMode(QPlainTextEdit::NoWrap);
        // Each list box is three line spacings plus 10 pixels high, whatever its contents.
        field->setFixedHeight(field->fontMetrics().lineSpacing() * 3 + 10);
        return field;
    };
    txtAlternates_ = listField("txtAlternates");
    txtImages_ = listField("txtImages");
    ShowExtras(item);

    // When the link source yields a TextId, the label shows that text's shown form; otherwise it
    // shows the raw value.
    const TextArg linkSource = LinkSourceArg(item.LinkFoundOn());
    const auto* startPage = std::get_if<TextId>(&linkSource);
    lblLinkedOn_ = new QLabel(startPage ? Shown(*startPage) : FromUtf8(item.LinkFoundOn()), top);
    lblLinkedOn_->setObjectName(QStringLiteral("lblLinkedOn"));
    QFont underlined = lblLinkedOn_->font();
    underlined.setUnderline(true);
    lblLinkedOn_->setFont(underlined);
    QPalette link = lblLinkedOn_->palette();
    link.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    lblLinkedOn_->setPalette(link);
    lblLinkedOn_->setCursor(Qt::PointingHandCursor);
    lblLinkedOn_->setFocusPolicy(Qt::StrongFocus);
    lblLinkedOn_->setAccessibleName(tr("Linked On URL: "));
    lblLinkedOn_->setAccessibleDescription(tr("Opens the page in the browser"));
    lblLinkedOn_->setMinimumWidth(40);
    // With the Ignored horizontal policy, a long address cannot widen the window; 40 pixels is all
    // the label insists on.
    lblLinkedOn_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The filter makes the label act as a link for both the mouse and the keyboard.
    lblLinkedOn_->installEventFilter(this);

    cmdRefresh_ = new QPushButton(tr("&Refresh Tags Now"), top);
    cmdRefresh_->setObjectName(QStringLiteral("cmdRefresh"));
    connect(cmdRefresh_, &QPushButton::clicked, this, &ItemDetailsWindow::RefreshTags);
    cmdClose_ = new QPushButton(tr("&Close"), top);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    connect(cmdClose_, &QPushButton::clicked, this, &QWidget::close);
    // The button keeps its width while its caption reads "Refreshing...".
    cmdRefresh_->setMinimumWidth(cmdRefresh_->sizeHint().width());

    auto* grid = new QGridLayout(top);
    // Each field spans columns 1 to 3, so it lines up with the linked-on label and the two buttons
    // in row 6.
    const auto addRow = [&](int row, const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, top);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1, 1, 3);
    };
    addRow(0, tr("Page URL: "), txtURL_);
    addRow(1, tr("Title Tag:"), txtTitle_);
    addRow(2, tr("Meta Keywords:"), txtKeywords_);
    addRow(3, tr("Meta Description:"), txtDescription_);
    addRow(4, tr("Language Alternates:"), txtAlternates_);
    addRow(5, tr("Images:"), txtImages_);
    grid->addWidget(new QLabel(tr("Linked On URL: "), top), 6, 0);
    grid->addWidget(lblLinkedOn_, 6, 1);
    grid->addWidget(cmdRefresh_, 6, 2);
    grid->addWidget(cmdClose_, 6, 3);
    grid->setColumnStretch(1, 1);
    return top;
}

// Gives wb1_ one of three forms: a blank placeholder when withBrowser is false, a guarded web
// view, or a text browser when there is no web engine.
QWidget* ItemDetailsWindow::BuildBrowser(bool withBrowser) {
    const QString url = txtURL_->text();
    if (!withBrowser) {
        wb1_ = new QWidget(this);
        wb1_->setAutoFillBackground(true);
        wb1_->setBackgroundRole(QPalette::Base);
    } else {
#ifdef VARNOLT_HAVE_WEBENGINE
        PrepareEmbeddedBrowser();
        auto* view = new QWebEngineView(this);
        auto* page = new ItemDetailsPage(url, view);
        view->setPage(page);
        // The page's refusals are relayed through the window's own signal, so the beep connected
        // below covers both browser kinds.
        connect(page, &ItemDetailsPage::navigationRefused, this, &ItemDetailsWindow::navigationRefused);
        // If the page's render process ends, its status and exit code become the text shown in
        // place of the browser.
        connect(page, &QWebEnginePage::renderProcessTerminated, this,
                [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                    ShowBrowserFailure(BrowserFailureText(static_cast<int>(status), exitCode));
                });
        // Only http and https addresses are loaded, trimmed the same way IsWebPage checks them;
        // any other URL leaves the view blank.
        if (IsWebPage(url)) view->load(QUrl(url.trimmed()));
        wb1_ = view;
#else
        // Without a web engine the browser is a text view that shows the page
        // read by Refresh Tags Now and follows none of its links.
        auto* view = new QTextBrowser(this);
        view->setOpenLinks(false);
        // Every clicked link is refused, because openLinks is false and the clicked URL goes
        // straight to navigationRefused.
        connect(view, &QTextBrowser::anchorClicked, this, &ItemDetailsWindow::navigationRefused);
        wb1_ = view;
#endif
    }
    wb1_->setObjectName(QStringLiteral("wb1"));
    wb1_->setAccessibleName(tr("Page"));
    // This connection is made for every form of wb1_, the placeholder included.
    connect(this, &ItemDetailsWindow::navigationRefused, this, [] { QApplication::beep(); });
    return wb1_;
}

// The state label sits above the browser in the layout, so hiding the browser leaves the reason in
// its place.
void ItemDetailsWindow::ShowBrowserFailure(const QString& reason) {
    wb1_->hide();
    lblPageState_->setText(reason);
    lblPageState_->show();
    emit browserFailed(reason);
}

// A left-button release, Return or Space on the label opens its address and consumes the event;
// every other event goes to the base filter.
bool ItemDetailsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblLinkedOn_) {
        const bool clicked =
            event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        const bool pressed =
            event->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                                                  static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space);
        if (clicked || pressed) {
            OpenLinkedOn();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ItemDetailsWindow::OpenLinkedOn() {
    const QString target = lblLinkedOn_->text().trimmed();
    if (target.isEmpty()) return;
    // When RefuseNonWebAddress returns a message, the user sees it and nothing is opened.
    // Otherwise the desktop's default handler opens the address, parsed in tolerant mode.
    if (const auto refusal = RefuseNonWebAddress(target.toStdString())) {
        ShowUserMessage(this, *refusal);
        return;
    }
    QDesktopServices::openUrl(QUrl(target, QUrl::TolerantMode));
}

void ItemDetailsWindow::RefreshTags() {
    // A click while a fetch is running is ignored, so only one fetch runs per window.
    if (worker_->Running()) return;
    cmdRefresh_->setEnabled(false);
    cmdRefresh_->setText(tr("Refreshing..."));
    // No fetcher is passed, so the fetch uses its default HTTP fetcher. fetch_ is held until
    // EndRefresh so that its URL and page can be read after the run.
    fetch_ = std::make_shared<ItemDetailsFetch>(txtURL_->text().toStdString());
    worker_->Begin(fetch_);
}

void ItemDetailsWindow::MergeFetchedPage() {
    // The project belongs to one thread at a time: wait for a run of another
    // window to end before changing it.
    if (RunWorker::AnyRunningBesides(worker_)) {
        // Checks again every 100 ms until no other worker is running.
        QTimer::singleShot(100, this, &ItemDetailsWindow::MergeFetchedPage);
        return;
    }
    // The tags are taken from the returned item, so the fields show what RefreshTagsFromPage
    // produced rather than the window's original item.
    const cvSiteMapItem candidate = RefreshTagsFromPage(CurrentProject(), fetch_->URL(), fetch_->Page());
    txtTitle_->setText(FromUtf8(candidate.Title()));
    txtKeywords_->setText(FromUtf8(candidate.Keywords()));
    txtDescription_->setText(FromUtf8(candidate.Description()));
    for (QLineEdit* field : {txtTitle_, txtKeywords_, txtDescription_}) field->setCursorPosition(0);
    ShowExtras(candidate);
#ifndef VARNOLT_HAVE_WEBENGINE
    // Only the text view shows the fetched HTML; the web view keeps the live page it loaded.
    if (auto* view = qobject_cast<QTextBrowser*>(wb1_)) view->setHtml(QString::fromStdString(fetch_->Page()));
#endif
    EndRefresh();
}

void ItemDetailsWindow::ShowExtras(const cvSiteMapItem& item) {
    txtAlternates_->setPlainText(QString::fromStdString(AlternatesText(item)));
    txtImages_->setPlainText(QString::fromStdString(ImagesText(item)));
}

// The worker's error text is appended to the message, and the button is then restored as after a
// success.
void ItemDetailsWindow::RefreshFailed(const QString& error) {
    Dialogs::Message(this, QMessageBox::Critical, tr("Data Collect Error"),
                     tr("There was an error collecting the specified data: ") + error);
    EndRefresh();
}

// Resetting fetch_ releases the fetched page, and refreshEnded marks the end of a refresh whether
// it succeeded or failed.
void ItemDetailsWindow::EndRefresh() {
    fetch_.reset();
    cmdRefresh_->setText(tr("&Refresh Tags Now"));
    cmdRefresh_->setEnabled(true);
    emit refreshEnded();
}

// The key is "frmURLDetails " followed by the item's URL, so the same URL finds the open window.
// owner is used only when a new window is created. An existing window is shown, raised and
// activated just like a new one.
void ShowItemDetails(cvSiteMapItem& item, DorvaneProject&, QWidget* owner) {
    // One window for one item: asking again brings its window to the front,
    // so two windows never merge refreshed tags into the same item.
    const QString key = QStringLiteral("frmURLDetails ") + QString::fromStdString(std::string(item.URL()));
    QWidget* window = SingleWindows::Find(key);
    if (!window) {
        window = new ItemDetailsWindow(item, owner);
        SingleWindows::Hold(key, window);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace varnolt::app
