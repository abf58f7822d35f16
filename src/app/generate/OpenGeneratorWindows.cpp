/*
 * Opens the generator window of the chosen kind on the current project. Only the static HTML
 * window gets the editor's list order; the overload without a list passes an empty one.
 */
#include "app/generate/GoogleSitemapWindow.h"
#include "app/generate/StaticSitemapWindow.h"
#include "app/generate/TextSitemapWindow.h"
#include "app/shell/CurrentProject.h"
#include "app/shell/Windows.h"

namespace varnolt::app {

void ShowGeneratorWindow(GeneratorKind kind, QWidget* owner) { ShowGeneratorWindow(kind, owner, {}); }

void ShowGeneratorWindow(GeneratorKind kind, QWidget* owner, const SitemapListOrder& list) {
    GeneratorWindow* window = nullptr;
    switch (kind) {
    case GeneratorKind::GoogleXml: window = new GoogleSitemapWindow(CurrentProject(), owner); break;
    case GeneratorKind::YahooText: window = new TextSitemapWindow(CurrentProject(), owner); break;
    case GeneratorKind::StaticHtml: window = new StaticSitemapWindow(CurrentProject(), list, owner); break;
    }
    window->setAttribute(Qt::WA_DeleteOnClose);
    // With an owner, the window blocks only that owner's window; without one, it blocks the whole
    // application. It deletes itself when closed.
    window->setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    window->open();
}

} // namespace varnolt::app
