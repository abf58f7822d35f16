#pragma once

#include "app/generate/GeneratorWindow.h"

namespace varnolt::app {

// frmGenerateYahoo: writes the project's site map as a text file, one URL a
// line, and hands it to the completion window.
class TextSitemapWindow : public GeneratorWindow {
    Q_OBJECT

public:
    explicit TextSitemapWindow(DorvaneProject& project, QWidget* parent = nullptr);

protected:
    void Generate() override;

private:
    QString SubmitPage() const;
};

} // namespace varnolt::app
