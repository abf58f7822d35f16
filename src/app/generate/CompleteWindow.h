#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include "app/shell/Windows.h"
#include "generate/GeneratedFiles.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace varnolt::app {

class LinkLabel;

// What a generator hands to the completion window.
struct Completion {
    GeneratorKind kind = GeneratorKind::GoogleXml;
    GeneratedFiles files;
    // The search engine's sitemaps page for the site (Google and text
    // sitemaps only).
    QString submitPage;
    // The sitemap's public address for the robots.txt line; empty when the
    // site is not known (and for static pages).
    QString sitemapAddress;
};

// frmComplete: shown modally after every successful generation. It names
// the written files, uploads them, opens their folder (and the first
// static page in the browser) and, for the search
// engines' sitemaps, links to the engine's sitemaps page and gives the
// robots.txt line that announces the sitemap.
class CompleteWindow : public QDialog {
    Q_OBJECT

public:
    explicit CompleteWindow(const Completion& completion, QWidget* parent = nullptr);

    const QString& sOutputFolder() const { return outputFolder_; }
    const QString& sUploadFiles() const { return uploadFiles_; }
    const QStringList& Files() const { return files_; }

private:
    void ShowGoogle();
    void ShowYahoo();
    void ShowStatic();
    void OpenSubmitPage();
    void OpenFolder();
    void OpenFirstPage();
    void Upload();
    void CopyRobotsLine();

    QString outputFolder_;
    QString uploadFiles_;
    QStringList files_;
    QString submitPage_;
    QList<QLabel*> lblGoogle_;
    QList<QLabel*> lblYahoo_;
    QList<QLabel*> lblStatic_;
    QListWidget* lstFiles_ = nullptr;
    QLabel* lblRobots_ = nullptr;
    QLineEdit* txtRobotsLine_ = nullptr;
    QPushButton* cmdCopyRobots_ = nullptr;
};

} // namespace varnolt::app
