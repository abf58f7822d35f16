/*
 * Grabs the menu, about and suggestion windows in turn, each built and destroyed in its own block.
 * The suggestion window first gets a sample e-mail address and feedback text, so its fields are
 * not empty in the picture.
 */
#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/screenshots/Screenshots.h"
#include "app/shell/AboutWindow.h"
#include "app/shell/MenuWindow.h"
#include "app/shell/SuggestWindow.h"

namespace varnolt::app {

void TakeShellScreenshots(ScreenshotWriter& writer) {
    {
        MenuWindow menu;
        writer.Grab(&menu, QStringLiteral("frmMenu"));
    }
    {
        AboutWindow about;
        writer.Grab(&about, QStringLiteral("frmAbout"));
    }
    {
        SuggestWindow suggest;
        // The findChild results are used without a check, so SuggestWindow must have children
        // named txtEmail and txtFeedback of these types.
        suggest.findChild<QLineEdit*>(QStringLiteral("txtEmail"))->setText(QStringLiteral("webmaster@example.com"));
        suggest.findChild<QPlainTextEdit*>(QStringLiteral("txtFeedback"))
            ->setPlainText(QStringLiteral("It would help me if the editor could also show the size of each page "
                                          "in kilobytes.\n\nThanks!"));
        writer.Grab(&suggest, QStringLiteral("frmSuggest"));
    }
}

} // namespace varnolt::app
