/*
 * Builds the about dialog: a framed column with the program icon, version, credit line and web
 * address above a browser holding the licence list, and a centred Close button. The icon, the
 * credit line and the address are clickable and all open the product web site. LicenceText walks a
 * fixed table of libraries, whose versions come from Qt at run time or from the libraries'
 * headers, and formats one HTML list item for each. The browser's minimum height is taken from its
 * laid-out document, so the whole list fits.
 */
#include "app/shell/AboutWindow.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QtGlobal>
#include <QtMath>

#include <curl/curlver.h>
#include <libxml/xmlversion.h>
#include <pugixml.hpp>
#include <zlib.h>

#include "app/shell/LinkLabel.h"
#include "app/shell/ProductInfo.h"
#include "app/shell/WindowLook.h"

namespace varnolt::app {

namespace {

// One row of the licence list; an empty version is left out of the line, and use is a source text
// passed through tr when the list is built.
struct Library {
    const char* name;
    QString version;
    const char* licence;
    const char* licenceUrl;
    const char* use;
};

QList<Library> Libraries() {
    // pugixml packs major and minor into one number: 1140 gives 1140 / 1000 = 1 and 1140 % 1000 /
    // 10 = 14, shown as "1.14". libsecret and OpenSSL have no version here, so their lines show
    // only the name.
    return {
        {"Qt", QString::fromLatin1(qVersion()), "GNU Lesser General Public License v3",
         "https://www.gnu.org/licenses/lgpl-3.0.html", QT_TRANSLATE_NOOP("AboutWindow", "windows, sound, printing")},
        {"libcurl", QString::fromLatin1(LIBCURL_VERSION), "curl license (MIT/X style)",
         "https://curl.se/docs/copyright.html", QT_TRANSLATE_NOOP("AboutWindow", "HTTP, FTP and SFTP transfers")},
        {"libxml2", QString::fromLatin1(LIBXML_DOTTED_VERSION), "MIT License",
         "https://gitlab.gnome.org/GNOME/libxml2/-/blob/master/Copyright",
         QT_TRANSLATE_NOOP("AboutWindow", "reading web pages")},
        {"pugixml", QStringLiteral("%1.%2").arg(PUGIXML_VERSION / 1000).arg(PUGIXML_VERSION % 1000 / 10), "MIT License",
         "https://pugixml.org/license.html", QT_TRANSLATE_NOOP("AboutWindow", "project files and XML sitemaps")},
        {"zlib", QString::fromLatin1(ZLIB_VERSION), "zlib License", "https://zlib.net/zlib_license.html",
         QT_TRANSLATE_NOOP("AboutWindow", "compressed sitemaps")},
        {"libsecret", QString(), "GNU Lesser General Public License v2.1 or later",
         "https://www.gnu.org/licenses/old-licenses/lgpl-2.1.html",
         QT_TRANSLATE_NOOP("AboutWindow", "FTP passwords in the desktop keyring")},
        {"OpenSSL", QString(), "Apache License 2.0", "https://www.openssl.org/source/license.html",
         QT_TRANSLATE_NOOP("AboutWindow", "secure connections (through libcurl)")},
    };
}

} // namespace

QString AboutWindow::LicenceText() {
    QString html = tr("<p>Sitemap Varnolt is built with these libraries, each under its own licence:</p><ul>");
    for (const Library& library : Libraries()) {
        // Each item is the bold name, the version after a space when known, the translated use in
        // parentheses, and the licence name linked to its text; libsecret, for example, shows as
        // "libsecret (FTP passwords in the desktop keyring): GNU Lesser General Public License
        // v2.1 or later".
        html +=
            QStringLiteral("<li><b>%1</b>%2 (%3): <a href=\"%4\">%5</a></li>")
                .arg(QString::fromLatin1(library.name),
                     library.version.isEmpty() ? QString() : QString(QLatin1Char(' ') + library.version),
                     tr(library.use), QString::fromLatin1(library.licenceUrl), QString::fromLatin1(library.licence));
    }
    // The closing tag ends the list opened by the first sentence, so the two texts must be changed
    // together.
    html += tr("</ul><p>Qt is used as shared libraries, which you may replace with your own build of Qt. "
               "The Qt source code is available from <a href=\"https://download.qt.io/\">download.qt.io</a>.</p>");
    return html;
}

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("About Sitemap Varnolt"));
    UseLightGreyBackground(this);

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* inner = new QVBoxLayout(frame);

    // Image2, lblWeb and Label1 are LinkLabels, so their clicked signals can be connected to the
    // web site at the end of the constructor.
    auto* image2 = new LinkLabel(frame);
    image2->setObjectName(QStringLiteral("Image2"));
    image2->setPixmap(ProgramIcon().pixmap(96, 96));
    image2->setAlignment(Qt::AlignCenter);
    image2->setAccessibleName(tr("Product web site"));
    auto* lblVersion = new QLabel(VersionCaption(), frame);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setAlignment(Qt::AlignCenter);
    lblVersion->setFont(BoldFont(font(), 14.25));
    auto* lblWeb = new LinkLabel(frame);
    lblWeb->setObjectName(QStringLiteral("lblWeb"));
    lblWeb->setText(CreditLine());
    lblWeb->setAlignment(Qt::AlignCenter);
    auto* label1 = new LinkLabel(frame);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setText(ProductWebSite().toString());
    label1->setAlignment(Qt::AlignCenter);
    // Label1 is drawn dark blue and underlined so the address looks like a link.
    QPalette blue = label1->palette();
    blue.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xC0));
    label1->setPalette(blue);
    QFont underlined = label1->font();
    underlined.setUnderline(true);
    label1->setFont(underlined);

    auto* licences = new QTextBrowser(frame);
    licences->setObjectName(QStringLiteral("txtLicences"));
    licences->setOpenExternalLinks(true);
    licences->setHtml(LicenceText());
    licences->setAccessibleName(tr("Licences"));
    // Tall enough for the whole text at its width: nothing is cut off at
    // the bottom, and no scroll bar is needed.
    constexpr int kLicenceWidth = 460;
    licences->setMinimumWidth(kLicenceWidth);
    // The document is laid out at the browser's inner width (its width minus the frame on both
    // sides) before its height is read; with a frame width of 1 the text is laid out at 458
    // pixels. The minimum height then adds the frame twice and 4 more pixels.
    licences->document()->setTextWidth(kLicenceWidth - 2 * licences->frameWidth());
    licences->setMinimumHeight(qCeil(licences->document()->size().height()) + 2 * licences->frameWidth() + 4);

    inner->addWidget(image2);
    inner->addWidget(lblVersion);
    inner->addWidget(lblWeb);
    inner->addWidget(label1);
    inner->addSpacing(6);
    // Stretch factor 1: the licence browser takes any extra height inside the frame.
    inner->addWidget(licences, 1);

    auto* cmdCancel = new QPushButton(tr("&Close"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);
    UseFixedSingleBorder(this);

    // All three links open the same product web site.
    for (LinkLabel* link : {image2, lblWeb, label1}) {
        connect(link, &LinkLabel::clicked, this, &OpenProductWebSite);
    }
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace varnolt::app
