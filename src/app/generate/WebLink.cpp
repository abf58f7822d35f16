/*
 * Builds the link label used for submission links. It word-wraps, is centred, takes focus by Tab
 * or click, and shows underlined text in pure blue through the palette's WindowText colour.
 */
#include "app/generate/WebLink.h"

namespace varnolt::app {

LinkLabel* MakeWebLink(const QString& objectName, const QString& text, QWidget* parent) {
    auto* link = new LinkLabel(parent);
    link->setText(text);
    link->setObjectName(objectName);
    link->setWordWrap(true);
    link->setAlignment(Qt::AlignCenter);
    link->setFocusPolicy(Qt::StrongFocus);
    link->setAccessibleName(text);
    QFont underlined = link->font();
    underlined.setUnderline(true);
    link->setFont(underlined);
    QPalette blue = link->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    link->setPalette(blue);
    return link;
}

} // namespace varnolt::app
