#pragma once

#include <array>

#include "app/generate/GeneratorWindow.h"
#include "app/shell/Windows.h"

class QComboBox;

namespace varnolt::app {

class ColorCombo;

// frmGenerateStatic: writes the project's site map as static HTML pages from
// a template, in the order of the editor's list (re-sorted first when an
// output order is chosen), and hands them to the completion window, which
// offers to open the first page in the desktop's browser.
class StaticSitemapWindow : public GeneratorWindow {
    Q_OBJECT

public:
    explicit StaticSitemapWindow(DorvaneProject& project, SitemapListOrder list = {}, QWidget* parent = nullptr);

protected:
    void Generate() override;

private:
    QString Extension() const;
    QString Filter() const;
    void UpdatePageCount();
    void StoreChoices();

    SitemapListOrder list_;
    QLabel* lblSiteMaps_ = nullptr;
    QComboBox* cmbPerPage_ = nullptr;
    QComboBox* cmbExtension_ = nullptr;
    QComboBox* cmbOutputOrder_ = nullptr;
    QLineEdit* txtTemplateFile_ = nullptr;
    std::array<ColorCombo*, 6> cmbColor_{};
};

} // namespace varnolt::app
