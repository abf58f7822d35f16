#include "app/shell/Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

#include "text/Format.h"

namespace varnolt::app {

namespace {

// A window's tr() groups its texts under the class's full name
// ("varnolt::app::EditorWindow"); texts marked outside a class for a
// window (QT_TRANSLATE_NOOP("EditorWindow", ...)) are grouped under its
// plain name. A text not found under the full name is looked up under the
// plain one.
class ProgramCatalogue final : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char* disambiguation = nullptr,
                      int n = -1) const override {
        QString found = QTranslator::translate(context, source, disambiguation, n);
        if (!found.isNull() || !context) return found;
        const QByteArrayView group(context);
        const qsizetype colon = group.lastIndexOf("::");
        if (colon < 0) return found;
        return QTranslator::translate(group.sliced(colon + 2).toByteArray().constData(), source, disambiguation, n);
    }
};

struct Installed {
    std::unique_ptr<QTranslator> program;
    std::unique_ptr<QTranslator> qt;
};

Installed& Current() {
    static Installed installed;
    return installed;
}

} // namespace

bool UseLanguage(const QLocale& locale) {
    Installed& installed = Current();
    for (auto* translator : {installed.program.get(), installed.qt.get()})
        if (translator) QCoreApplication::removeTranslator(translator);
    installed = {};
    QLocale::setDefault(locale);
    if (locale.language() == QLocale::English || locale.language() == QLocale::C) return true;

    auto program = std::make_unique<ProgramCatalogue>();
    if (!program->load(locale, QStringLiteral("varnolt"), QStringLiteral("_"), QStringLiteral(":/i18n"))) return false;
    QCoreApplication::installTranslator(program.get());
    installed.program = std::move(program);
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt.get());
        installed.qt = std::move(qt);
    }
    return true;
}

QLocale UserLanguage() { return QLocale::system(); }

QString ShownCount(std::int64_t count) {
    const QLocale language;
    // English and no language at all: the program's own grouping.
    if (language.language() == QLocale::English || language.language() == QLocale::C)
        return QString::fromStdString(FormatCount(count));
    return language.toString(static_cast<qlonglong>(count));
}

} // namespace varnolt::app
