#include <QApplication>
#include <QStringList>

#include "shell/Screenshots.h"
#include "shell/Windows.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    const qsizetype shots = args.indexOf(QStringLiteral("--screenshots"));
    if (shots > 0 && shots + 1 < args.size()) {
        return varnolt::app::TakeAllScreenshots(args[shots + 1]) == 0 ? 0 : 1;
    }
    varnolt::app::ShowMenuWindow();
    return QApplication::exec();
}
