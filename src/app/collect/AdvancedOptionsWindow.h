#pragma once

#include <QDialog>

#include <string>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace varnolt::app {

// "Advanced Options": edits the current project's ignore patterns and valid
// extensions, and exchanges them with ".opt" option files; it also holds the
// crawl's limit on query-string variants of one page and whether a local
// collection follows links out of its folder. The project changes only on
// Apply Settings; Cancel, Save Options and Load Options leave it alone.
class AdvancedOptionsWindow : public QDialog {
    Q_OBJECT

public:
    explicit AdvancedOptionsWindow(QWidget* parent = nullptr);

    // The two texts as the project stores them (ignore lines ended by CR LF).
    std::string IgnoreURLs() const;
    std::string ValidExtensions() const;

private:
    void SetTexts(const std::string& ignoreURLs, const std::string& validExtensions);
    void LimitIgnoreText();
    void Apply();
    void SaveOptions();
    void LoadOptions();

    QPlainTextEdit* txtIgnoreURLS_ = nullptr;
    QLineEdit* txtValidExtensions_ = nullptr;
    QSpinBox* txtMaxQueryVariants_ = nullptr;
    QCheckBox* chkFollowLinks_ = nullptr;
};

} // namespace varnolt::app
