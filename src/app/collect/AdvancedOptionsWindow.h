#pragma once

#include <QDialog>

#include <string>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace varnolt::app {

// "Advanced Options": edits the current project's ignore patterns and valid
// extensions, and exchanges them with ".opt" option files; it also holds the
// crawl's limit on query-string variants of one page, whether a local
// collection follows links out of its folder, whether canonical links are
// respected and a live crawl reads the site's own sitemaps, and whether live
// crawls and synchronisations render pages with their scripts run, with how
// many pages at once, the quiet time after which a page is done and the most
// time a page may take (none of these are part of option files). The project
// changes only on Apply Settings; Cancel, Save Options and Load Options leave
// it alone.
class AdvancedOptionsWindow : public QDialog {
    Q_OBJECT

public:
    explicit AdvancedOptionsWindow(QWidget* parent = nullptr);

    // The two texts as the project stores them (ignore lines ended by CR LF).
    std::string IgnoreURLs() const;
    std::string ValidExtensions() const;

private:
    QGroupBox* BuildRenderBox();
    void SetTexts(const std::string& ignoreURLs, const std::string& validExtensions);
    void LimitIgnoreText();
    void Apply();
    void SaveOptions();
    void LoadOptions();

    QPlainTextEdit* txtIgnoreURLS_ = nullptr;
    QLineEdit* txtValidExtensions_ = nullptr;
    QSpinBox* txtMaxQueryVariants_ = nullptr;
    QCheckBox* chkFollowLinks_ = nullptr;
    QCheckBox* chkCanonical_ = nullptr;
    QCheckBox* chkSiteSitemaps_ = nullptr;
    QCheckBox* chkRenderJavaScript_ = nullptr;
    QSpinBox* spnRenderPages_ = nullptr;
    QSpinBox* spnRenderQuietMs_ = nullptr;
    QSpinBox* spnRenderTimeout_ = nullptr;
};

} // namespace varnolt::app
