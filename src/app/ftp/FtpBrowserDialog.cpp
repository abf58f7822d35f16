/*
 * Runs a two-page FTP dialog in a stacked widget: a host page with server, port, user, password
 * and passive-mode fields, and a folder page listing a server folder's entries. Each network
 * action builds an FtpHostTask over the shared ftp_ and session_ and the current field values,
 * then starts it on worker_; the controls are disabled while it runs. The worker's finished and
 * failed signals come back to TaskEnded and TaskFailed. These either fill the folder list from
 * session_, or show a message and return to the host page. StoreSettings writes the fields and the
 * chosen folder into the project, and reject stops any running task.
 */
#include "app/ftp/FtpBrowserDialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include "app/ftp/FtpPasswords.h"
#include "app/shell/CurrentProject.h"
#include "app/shell/Dialogs.h"
#include "app/shell/ShownText.h"
#include "app/shell/UserMessageBox.h"
#include "app/shell/WindowLook.h"
#include "platform/SecretMemory.h"

namespace varnolt::app {

namespace {
// Each text field accepts at most 100 characters.
constexpr int kMaxFieldLength = 100;

QString Text(const std::string& text) { return QString::fromStdString(text); }

QLineEdit* Field(QWidget* parent, const char* name, const std::string& text) {
    auto* field = new QLineEdit(Text(text), parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setMaxLength(kMaxFieldLength);
    return field;
}

} // namespace

FtpBrowserDialog::FtpBrowserDialog(const QString& objectName, const QString& caption, const QString& actionCaption,
                                   QWidget* parent)
    : QDialog(parent) {
    setObjectName(objectName);
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    pages_ = new QStackedWidget(this);
    // Page 0 is the host page and page 1 the folder page, in the order they are added.
    pages_->addWidget(BuildHostPage());
    pages_->addWidget(BuildFolderPage(actionCaption));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    // With a fixed size constraint the window takes the size the current page asks for, which
    // ShowPage steers through size policies.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ShowPage(0);

    connect(&worker_, &RunWorker::finished, this, &FtpBrowserDialog::TaskEnded);
    connect(&worker_, &RunWorker::failed, this, &FtpBrowserDialog::TaskFailed);
}

FtpBrowserDialog::~FtpBrowserDialog() = default;

QGroupBox* FtpBrowserDialog::BuildHostPage() {
    const DorvaneProject& project = CurrentProject();
    auto* page = new QGroupBox(tr("FTP Host Information:"));
    page->setObjectName(QStringLiteral("fraHost"));
    txtFTPServer_ = Field(page, "txtFTPServer", project.FTPHost());
    txtFTPServer_->setMinimumWidth(260);
    txtFTPPort_ = Field(page, "txtFTPPort", project.FTPPort());
    txtFTPUser_ = Field(page, "txtFTPUser", project.FTPUser());
    // Shown masked, never in clear; it comes from the keyring, or from an
    // older project file that still carries it.
    txtFTPPW_ = Field(page, "txtFTPPW", FtpPasswordFor(project));
    txtFTPPW_->setEchoMode(QLineEdit::Password);
    chkPASV_ = new QCheckBox(tr("Use FTP PASV Mode"), page);
    chkPASV_->setObjectName(QStringLiteral("chkPASV"));
    chkPASV_->setChecked(project.FTPPASV());

    auto* grid = new QGridLayout;
    const struct {
        const char* name;
        QString caption;
        QLineEdit* field;
    } rows[] = {{"Label5", tr("FTP Server Address:"), txtFTPServer_},
                {"Label2", tr("FTP Port:"), txtFTPPort_},
                {"Label1", tr("User Name:"), txtFTPUser_},
                {"Label6", tr("Password:"), txtFTPPW_}};
    int row = 0;
    // Each label is the buddy of its field, so its caption names that field.
    for (const auto& r : rows) {
        auto* label = new QLabel(r.caption, page);
        label->setObjectName(QString::fromLatin1(r.name));
        label->setBuddy(r.field);
        grid->addWidget(label, row, 0, Qt::AlignRight);
        grid->addWidget(r.field, row, 1);
        ++row;
    }
    grid->addWidget(chkPASV_, row, 1);

    cmdTestFTP_ = NamedButton(page, QStringLiteral("cmdTestFTP"), tr("&Test Connection"), false);
    cmdSelectFolder_ = NamedButton(page, QStringLiteral("cmdSelectFolder"), tr("&Select Folder"), false);
    cmdCancel_ = NamedButton(page, QStringLiteral("cmdCancel"), tr("&Cancel"), false);
    // Select Folder is the default button, so Enter in a host field starts browsing.
    cmdSelectFolder_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdTestFTP_);
    buttons->addWidget(cmdSelectFolder_);
    buttons->addStretch();
    buttons->addWidget(cmdCancel_);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(cmdTestFTP_, &QPushButton::clicked, this, &FtpBrowserDialog::TestConnection);
    connect(cmdSelectFolder_, &QPushButton::clicked, this, &FtpBrowserDialog::SelectFolder);
    connect(cmdCancel_, &QPushButton::clicked, this, &FtpBrowserDialog::reject);
    return page;
}

QGroupBox* FtpBrowserDialog::BuildFolderPage(const QString& actionCaption) {
    auto* page = new QGroupBox(tr("Select FTP Folder:"));
    page->setObjectName(QStringLiteral("fraFolder"));
    lblCurrentFolder_ = new QLabel(Text(CurrentProject().FTPFolder()), page);
    lblCurrentFolder_->setObjectName(QStringLiteral("lblCurrentFolder"));
    QFont bold = lblCurrentFolder_->font();
    bold.setBold(true);
    lblCurrentFolder_->setFont(bold);
    lblCurrentFolder_->setTextFormat(Qt::PlainText);
    lstFolders_ = new QListWidget(page);
    lstFolders_->setObjectName(QStringLiteral("lstFolders"));
    lstFolders_->setAccessibleName(tr("Server folders"));
    // Room for four entries at least; more as the window allows.
    const int entryHeight = std::max(lstFolders_->fontMetrics().height(), lstFolders_->iconSize().height()) + 4;
    lstFolders_->setMinimumSize(360, 4 * entryHeight + 2 * lstFolders_->frameWidth());
    lblCurrentFolder_->setBuddy(lstFolders_);

    cmdHostSettings_ = NamedButton(page, QStringLiteral("cmdHostSettings"), tr("&Host Settings"), false);
    cmdUseCurrent_ = NamedButton(page, QStringLiteral("cmdUseCurrent"), actionCaption, false);
    cmdClose_ = NamedButton(page, QStringLiteral("cmdClose"), tr("&Cancel"), false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHostSettings_);
    buttons->addStretch();
    buttons->addWidget(cmdUseCurrent_);
    buttons->addWidget(cmdClose_);

    folderExtras_ = new QVBoxLayout;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(lblCurrentFolder_);
    layout->addWidget(lstFolders_, 1);
    layout->addLayout(folderExtras_);
    layout->addLayout(buttons);

    // A click on an entry changes folder; Enter does on the current one (a
    // double-click's second click finds the list busy with the first).
    connect(lstFolders_, &QListWidget::itemClicked, this, &FtpBrowserDialog::PickEntry);
    connect(lstFolders_, &QListWidget::itemActivated, this, &FtpBrowserDialog::PickEntry);
    connect(cmdHostSettings_, &QPushButton::clicked, this, &FtpBrowserDialog::ShowHostPage);
    connect(cmdUseCurrent_, &QPushButton::clicked, this, [this] { UseCurrent(); });
    connect(cmdClose_, &QPushButton::clicked, this, &FtpBrowserDialog::reject);
    return page;
}

FtpHostFields FtpBrowserDialog::Fields() const {
    FtpHostFields fields;
    fields.server = txtFTPServer_->text().toStdString();
    fields.port = txtFTPPort_->text().toStdString();
    fields.user = txtFTPUser_->text().toStdString();
    fields.password = txtFTPPW_->text().toStdString();
    fields.passive = chkPASV_->isChecked();
    // Called whenever a non-empty password is copied out of the field into plain strings.
    if (!fields.password.empty()) KeepSecretsOutOfCoreDumps();
    return fields;
}

bool FtpBrowserDialog::Busy() const { return busy_; }

void FtpBrowserDialog::SetBusy(bool busy) {
    busy_ = busy;
    // Cancel stays usable: it stops what runs.
    for (QWidget* control :
         std::initializer_list<QWidget*>{txtFTPServer_, txtFTPPort_, txtFTPUser_, txtFTPPW_, chkPASV_, cmdTestFTP_,
                                         cmdSelectFolder_, lstFolders_, cmdHostSettings_, cmdUseCurrent_})
        control->setEnabled(!busy);
    // The busy cursor covers the whole dialog while a task runs.
    if (busy)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

void FtpBrowserDialog::Begin(std::shared_ptr<FtpHostTask> task) {
    // task_ holds the running task so TaskEnded can read its outcome. SetBusy comes before the
    // worker starts, so no second action can be begun.
    task_ = std::move(task);
    SetBusy(true);
    worker_.Begin(task_);
}

// Uses the fields as typed, not the values stored in the project.
void FtpBrowserDialog::TestConnection() { Begin(FtpHostTask::TestConnection(ftp_, session_, Fields())); }

void FtpBrowserDialog::SelectFolder() {
    // Switches to the folder page and shows the connecting text before the task runs, so the wait
    // is shown there.
    ShowPage(1);
    lblCurrentFolder_->setText(Text(kFtpConnectingLabel));
    // The folder stored in the project is where browsing starts.
    Begin(FtpHostTask::SelectFolder(ftp_, session_, Fields(), CurrentProject().FTPFolder()));
}

void FtpBrowserDialog::PickEntry(QListWidgetItem* item) {
    const int index = lstFolders_->row(item);
    // Clicks that arrive while a task runs are dropped. The row index goes to the task unchanged;
    // this works because ShowFolders adds the entries in session order.
    if (index < 0 || busy_) return;
    lblCurrentFolder_->setText(Text(kFtpChangingLabel));
    Begin(FtpHostTask::Pick(ftp_, session_, index));
}

void FtpBrowserDialog::ShowHostPage() { ShowPage(0); }

void FtpBrowserDialog::ShowPage(int index) {
    // The window is as tall as the host page: the folder page lays its list
    // out in that room, so the window keeps its size between the pages.
    // Only a folder page that needs more room (one with more controls)
    // makes the window taller while it shows, and the host page then gets
    // no blank band the height of those controls.
    QWidget* host = pages_->widget(0);
    QWidget* folder = pages_->widget(1);
    const bool folderFits = folder->minimumSizeHint().height() <= host->sizeHint().height();
    // Take a host page 200 pixels tall. A folder page needing 180 fits, so the host page alone
    // sets the height on both pages. A folder page needing 260 makes the window about 260 tall
    // while it shows, and back to 200 on the host page.
    const bool hostSizes = index == 0 || folderFits;
    host->setSizePolicy(QSizePolicy::Preferred, hostSizes ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    folder->setSizePolicy(QSizePolicy::Preferred, hostSizes ? QSizePolicy::Ignored : QSizePolicy::Preferred);
    pages_->setCurrentIndex(index);
}

void FtpBrowserDialog::TaskEnded() {
    // task_ is emptied first so it is already clear while messages show; the task itself stays
    // alive in this local.
    const auto task = std::move(task_);
    SetBusy(false);
    // After reject, nothing is shown for a task that ends late.
    if (closing_ || !task) return;
    const FtpOutcome& outcome = task->Outcome();
    if (task->kind() == FtpHostTask::Kind::TestConnection) {
        // A test reports with the outcome's own title and text whether it worked or not; only the
        // icon differs, and the dialog stays on the host page.
        Dialogs::Message(this, outcome.ok ? QMessageBox::Warning : QMessageBox::Critical, Shown(outcome.title),
                         Shown(outcome.text));
        return;
    }
    // A successful browse step lists the folder the session now stands in. A failed one reports
    // and returns to the host fields.
    if (outcome.ok) {
        ShowSessionFolders();
        return;
    }
    Dialogs::Message(this, QMessageBox::Critical, Shown(outcome.title), Shown(outcome.text));
    ShowHostPage();
}

void FtpBrowserDialog::TaskFailed(const QString& text) {
    task_.reset();
    SetBusy(false);
    if (closing_) return;
    // The worker's failure text is put into the browse-failed wording.
    Dialogs::Message(this, QMessageBox::Critical, Shown(kFtpBrowseFailedTitle),
                     Shown(Words(kFtpBrowseFailedText, text.toStdString())));
    ShowHostPage();
}

void FtpBrowserDialog::ShowSessionFolders() { ShowFolders(Text(session_.Label()), session_.Entries()); }

void FtpBrowserDialog::ShowFolders(const QString& label, const std::vector<FtpFolderEntry>& entries) {
    const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon upIcon = style()->standardIcon(QStyle::SP_FileDialogToParent);
    lstFolders_->clear();
    for (const FtpFolderEntry& entry : entries) {
        const QString text = entry.up ? tr("Up A Folder") : Text(entry.text);
        // Entries flagged up show the parent-folder icon and a fixed caption; the others show
        // their own text with a folder icon.
        lstFolders_->addItem(new QListWidgetItem(entry.up ? upIcon : folderIcon, text));
    }
    lblCurrentFolder_->setText(label);
    ShowPage(1);
}

void FtpBrowserDialog::StoreSettings() {
    FtpHostFields fields = Fields();
    // The password is taken out of the fields before they go to the project, which gets it only
    // through KeepFtpPassword. The moved-from member is cleared so it is surely empty, and the
    // local copy is wiped afterwards.
    std::string password = std::move(fields.password);
    fields.password.clear();
    DorvaneProject& project = CurrentProject();
    // The folder label's current text is stored as the chosen folder.
    FtpHostSession::UseCurrentFolder(project, fields, lblCurrentFolder_->text().toStdString());
    KeepFtpPassword(project, password, this);
    WipeSecret(password);
}

void FtpBrowserDialog::ShowMessage(const UserMessage& message) { ShowUserMessage(this, message); }

void FtpBrowserDialog::reject() {
    // closing_ is set before the worker stops, so a finished or failed signal that still arrives
    // shows no message.
    closing_ = true;
    worker_.Stop();
    QDialog::reject();
}

} // namespace varnolt::app
