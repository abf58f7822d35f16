/*
 * Lays out the live-site collector's starting URL, change frequency, maximum URL length and three
 * crawl check boxes, and copies them to and from the project's Live values. It keeps the base
 * window's SynchronizeAfterReport, so closing its report starts no synchronisation, and MakeRun
 * gives the current project to a new live-site collector.
 */
#include "app/collect/LiveSiteWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/collect/CollectorSettings.h"
#include "app/shell/AppFolders.h"
#include "app/shell/CurrentProject.h"
#include "collect/LiveSiteCollector.h"

namespace varnolt::app {

LiveSiteWindow::LiveSiteWindow()
    : CollectorWindow(CollectorKind::Live, QStringLiteral("frmLiveSite"), tr("Create Sitemap from Live Website")) {
    txtStartURL_ = AddTextRow(QStringLiteral("txtStartURL"), tr("Full Starting URL:"));
    cmbUpdate_ = AddComboRow(QStringLiteral("cmbUpdate"), tr("Change Frequency:"), ChangeFrequencyChoices());
    cmbMaxLength_ = AddComboRow(QStringLiteral("cmbMaxLength"), tr("Max URL Length:"), MaxURLLengthChoices());
    chkRobots_ = AddCheck(QStringLiteral("chkRobots"), tr("Obey robots.txt file if available"));
    chkCaseSensitive_ = AddCheck(QStringLiteral("chkCaseSensitive"), tr("Case Sensitive URLs"));
    chkIgnoreDynamic_ = AddCheck(QStringLiteral("chkIgnoreDynamic"), tr("Ignore Dynamic URLs"));
    // Called last, once every row and check box is in the two settings layouts.
    FinishLayout();
}

void LiveSiteWindow::LoadSettings() {
    const DorvaneProject& project = CurrentProject();
    txtStartURL_->setText(QString::fromStdString(project.LiveStartURL()));
    // Puts the caret at the end, so a URL wider than the box shows its end.
    txtStartURL_->setCursorPosition(txtStartURL_->text().size());
    ShowStoredValue(cmbUpdate_, QString::fromStdString(project.LiveUpdateFreq()));
    ShowStoredValue(cmbMaxLength_, QString::fromStdString(project.LiveMaxURLLength()));
    chkRobots_->setChecked(project.LiveObeyRobots());
    chkCaseSensitive_->setChecked(project.LiveCaseSensitive());
    chkIgnoreDynamic_->setChecked(project.LiveIgnoreDynamic());
}

void LiveSiteWindow::SaveSettings() {
    DorvaneProject& project = CurrentProject();
    project.SetLiveStartURL(txtStartURL_->text().toStdString());
    project.SetLiveUpdateFreq(StoredValue(cmbUpdate_).toStdString());
    project.SetLiveMaxURLLength(StoredValue(cmbMaxLength_).toStdString());
    project.SetLiveObeyRobots(chkRobots_->isChecked());
    project.SetLiveCaseSensitive(chkCaseSensitive_->isChecked());
    project.SetLiveIgnoreDynamic(chkIgnoreDynamic_->isChecked());
}

std::shared_ptr<CollectionRun> LiveSiteWindow::MakeRun() {
    return std::make_shared<LiveSiteCollector>(CurrentProject(), WindowRunEnvironment());
}

// Every refusal of a live run sends the caret to the starting URL, whatever the message.
QWidget* LiveSiteWindow::RefusalFocus(const UserMessage&) { return txtStartURL_; }

} // namespace varnolt::app
