#include <QApplication>
#include <QStringList>

#include <clocale>

#include <csignal>

#include "Version.h"
#include "app/screenshots/Screenshots.h"
#include "app/shell/ProductInfo.h"
#include "app/shell/StartUp.h"
#include "app/shell/Translation.h"

int main(int argc, char** argv) {
    // Under a file-size limit a save then fails with EFBIG and says so,
    // rather than the signal ending the program with the project unsaved.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    // Qt takes the user's locale for the C library too; the engine reads and
    // writes numbers (robots.txt delays, sitemap priorities) the C way.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("varnolt"));
    QApplication::setApplicationVersion(QString::fromLatin1(varnolt::kVersion));
    QApplication::setDesktopFileName(QStringLiteral("varnolt"));
    QApplication::setWindowIcon(varnolt::app::ProgramIcon());

    QStringList args = QApplication::arguments();
    args.removeFirst();
    // The windows speak the user's language, or the one of `--lang xx`
    // (to look at the screenshots of each language).
    QLocale language = varnolt::app::UserLanguage();
    if (const qsizetype at = args.indexOf(QStringLiteral("--lang")); at >= 0 && at + 1 < args.size()) {
        language = QLocale(args[at + 1]);
        args.remove(at, 2);
    }
    varnolt::app::UseLanguage(language);
    if (args.size() == 2 && args[0] == QStringLiteral("--screenshots")) {
        return varnolt::app::TakeAllScreenshots(args[1]) == 0 ? 0 : 1;
    }
    // For timing the start: end as soon as the first window is painted.
    if (qEnvironmentVariableIntValue("VARNOLT_EXIT_AFTER_SHOWN") == 1) varnolt::app::QuitWhenFirstWindowShown();
    varnolt::app::StartUp(args);
    return QApplication::exec();
}
