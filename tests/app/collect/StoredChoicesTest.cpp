// What a combo shows is never what the project stores: the choices carry
// the stored values, and a project saved from a window in another display
// language is the same file.
#include <QComboBox>
#include <QCoreApplication>
#include <QTranslator>

#include "CollectWindowTest.h"
#include "app/shell/CurrentProject.h"
#include "app/shell/StoredChoice.h"
#include "app/shell/Windows.h"
#include "project/ProjectFile.h"

using namespace varnolt;
using namespace varnolt::app;

namespace {

// A language in which every text reads differently from the English.
class EveryTextTranslated final : public QTranslator {
public:
    // Gives back the source text in upper case between « and », ignoring context and
    // disambiguation, so every translated text differs from the English and starts with «.
    QString translate(const char*, const char* source, const char* = nullptr, int = -1) const override {
        return QStringLiteral("«%1»").arg(QString::fromUtf8(source).toUpper());
    }
    // No file is loaded into this translator, so isEmpty is overridden to false to keep it from
    // counting as holding no translations.
    bool isEmpty() const override { return false; }
};

// Saves the current project from the collector window of `kind` through
// its Save Project button.
std::string SaveFromWindow(CollectorKind kind, const QString& name, const std::filesystem::path& file) {
    // Returns an empty string when no window of that name appears, which the caller checks;
    // otherwise it saves to `file` and returns the bytes written.
    ShowCollectorWindow(kind);
    QWidget* window = at::FindWindow(name);
    if (!window) return {};
    // Set before the click so that the save dialog answers with this path.
    Dialogs::SetNextFile(QString::fromStdString(file.string()));
    at::Control<QPushButton>(window, QStringLiteral("cmdSaveProject"))->click();
    window->close();
    return vt::ReadFile(file);
}

} // namespace

class StoredChoicesTest : public QObject {
    Q_OBJECT

private slots:
    void init() { at::ResetApp(); }

    // Rows: an exact choice shows its text; a choice in another case shows that choice and stores
    // its own spelling; an unknown value is shown and stored as it is; empty stays empty; an
    // editable combo keeps typed text.
    void comboShowsAndGivesBackTheStoredValue_data() {
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("a choice") << false << "Weekly"
                                  << "Wöchentlich"
                                  << "Weekly";
        QTest::newRow("a choice in another case") << false << "weekly"
                                                  << "Wöchentlich"
                                                  << "Weekly";
        QTest::newRow("a value of no choice is kept") << false << "Fortnightly"
                                                      << "Fortnightly"
                                                      << "Fortnightly";
        QTest::newRow("nothing stored") << false << ""
                                        << ""
                                        << "";
        QTest::newRow("editable: typed text") << true << "30"
                                              << "30"
                                              << "30";
        QTest::newRow("editable: a choice") << true << "Daily"
                                            << "Täglich"
                                            << "Daily";
    }

    void comboShowsAndGivesBackTheStoredValue() {
        QFETCH(bool, editable);
        QFETCH(QString, value);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        QComboBox combo;
        combo.setEditable(editable);
        // Each pair is (text shown, value stored).
        SetStoredChoices(&combo, {{QStringLiteral("Täglich"), QStringLiteral("Daily")},
                                  {QStringLiteral("Wöchentlich"), QStringLiteral("Weekly")}});
        ShowStoredValue(&combo, value);
        QCOMPARE(combo.currentText(), shown);
        QCOMPARE(StoredValue(&combo), stored);
    }

    void aProjectSavedInAnotherLanguageIsTheSameFile_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("frequency"); // what the window stores
        QTest::newRow("live site") << int(CollectorKind::Live) << "frmLiveSite"
                                   << "Monthly";
        QTest::newRow("FTP folder") << int(CollectorKind::FTP) << "frmFTPSite"
                                    << "Fortnightly";
        QTest::newRow("local folder") << int(CollectorKind::Local) << "frmLocalSite"
                                      << "Never";
        QTest::newRow("list of URLs") << int(CollectorKind::Import) << "frmImportSite"
                                      << "Daily";
    }

    void aProjectSavedInAnotherLanguageIsTheSameFile() {
        QFETCH(int, kind);
        QFETCH(QString, window);
        QFETCH(QString, frequency);
        vt::TempDir dir;
        // Some values differ in case from the choices ("never", "DAILY") and must be saved in the
        // choice's own spelling ("Never", "Daily"); the test runs this again before the second
        // save so that both saves start from the same project.
        const auto prepare = [] {
            DorvaneProject& project = NewCurrentProject();
            project.SetLiveUpdateFreq("Monthly");
            project.SetLiveMaxURLLength("200");
            project.SetFTPUpdateFreq("Fortnightly"); // none of the choices: kept as it is
            project.SetFTPMaxURLLength("500");
            project.SetLocalUpdateFreq("never");
            project.SetLocalMaxURLLength("50");
            project.SetImportUpdateFreq("DAILY");
            project.SetImportMaxURLLength("1000");
            project.SetImportSourceFormat("log");
        };
        prepare();
        const std::string english = SaveFromWindow(CollectorKind(kind), window, dir / "english.vlt");
        QVERIFY(!english.empty());

        EveryTextTranslated other;
        // Installing the translator before the window opens makes every text in it come from
        // EveryTextTranslated.
        QVERIFY(QCoreApplication::installTranslator(&other));
        prepare();
        ShowCollectorWindow(CollectorKind(kind));
        // The window really speaks the other language.
        auto* frequencyCombo = at::FindWindow(window)->findChild<QComboBox*>(
            CollectorKind(kind) == CollectorKind::Live ? QStringLiteral("cmbUpdate") : QStringLiteral("cmbChangeFreq"));
        QVERIFY(frequencyCombo);
        QVERIFY(frequencyCombo->itemText(0).startsWith(QStringLiteral("«")));
        const std::string translated = SaveFromWindow(CollectorKind(kind), window, dir / "translated.vlt");
        QCoreApplication::removeTranslator(&other);

        // The file saved from the translated window must equal the English one byte for byte.
        QCOMPARE(translated, english);
        DorvaneProject loaded;
        QVERIFY(LoadFromXML(loaded, (dir / "translated.vlt").string()));
        const std::string stored = CollectorKind(kind) == CollectorKind::Live     ? loaded.LiveUpdateFreq()
                                   : CollectorKind(kind) == CollectorKind::FTP    ? loaded.FTPUpdateFreq()
                                   : CollectorKind(kind) == CollectorKind::Import ? loaded.ImportUpdateFreq()
                                                                                  : loaded.LocalUpdateFreq();
        // The list-of-URLs window also stores the source format, which must keep the value set in
        // prepare.
        if (CollectorKind(kind) == CollectorKind::Import) QCOMPARE(loaded.ImportSourceFormat(), std::string("log"));
        QCOMPARE(QString::fromStdString(stored), frequency);
    }
};

QTEST_MAIN(StoredChoicesTest)
#include "StoredChoicesTest.moc"
