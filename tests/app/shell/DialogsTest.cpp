/*
 * Checks the test mode of Dialogs. Answers and file names queued with SetNextAnswer and
 * SetNextFile are used one per dialog, in call order. Each call is recorded in History with its
 * kind, title, icon, folder and whether a queued item served it, and a call with nothing queued
 * falls back to a default. It also checks how SaveFile completes a typed name from the filter's
 * first pattern, and how the pipe-separated filter text becomes the desktop form.
 */
#include <QTest>

#include "AppTest.h"
#include "app/shell/Dialogs.h"

using varnolt::app::Dialogs;

class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    // ResetApp runs before every case, so a queue or history left over from an earlier case cannot
    // leak into the next case's counts.
    void init() { varnolt::app::test::ResetApp(); }

    void preparedAnswersAreUsedInOrderAndRecorded() {
        // Message takes from the answer queue, while OpenFile and SaveFile take from the file
        // queue, so the calls below still get No, then the path, then the empty name.
        Dialogs::SetNextAnswer(QMessageBox::No);
        Dialogs::SetNextFile(QStringLiteral("/tmp/a.vlt"));
        // A queued empty name still counts as a prepared answer, which is why history[2].answered
        // is true although SaveFile returns nothing, as for a cancelled dialog.
        Dialogs::SetNextFile(QString());
        QCOMPARE(Dialogs::Message(nullptr, QMessageBox::Question, QStringLiteral("Save Changes?"),
                                  QStringLiteral("Would you like to save?"),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel),
                 QMessageBox::No);
        QCOMPARE(Dialogs::OpenFile(nullptr, QStringLiteral("Load Project..."),
                                   QStringLiteral("Sitemap Varnolt Projects|*.vlt"), QStringLiteral("/p")),
                 QStringLiteral("/tmp/a.vlt"));
        QVERIFY(Dialogs::SaveFile(nullptr, QStringLiteral("Save Project..."), QStringLiteral("X|*.vlt"),
                                  QStringLiteral("/p"))
                    .isEmpty());
        // One entry per dialog shown, in call order: 0 is the message, 1 the open dialog, 2 the
        // save dialog.
        const auto history = Dialogs::History();
        QCOMPARE(history.size(), 3);
        QCOMPARE(history[0].title, QStringLiteral("Save Changes?"));
        QCOMPARE(history[0].icon, QMessageBox::Question);
        QCOMPARE(history[1].kind, Dialogs::Kind::OpenFile);
        QCOMPARE(history[1].folder, QStringLiteral("/p"));
        QVERIFY(history[2].answered);
        // All three queued items were used, so none is left pending.
        QCOMPARE(Dialogs::PendingAnswers(), 0);
    }

    void unansweredDialogsTakeTheirDefaultInTestMode() {
        // With nothing queued, a message returns the default button it was given, here No out of
        // Yes|No.
        QCOMPARE(Dialogs::Message(nullptr, QMessageBox::Critical, QStringLiteral("Clear?"), QStringLiteral("Sure?"),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No),
                 QMessageBox::No);
        // Without buttons or a default, an information message gives Ok.
        QCOMPARE(Dialogs::Message(nullptr, QMessageBox::Information, QStringLiteral("Done"), QStringLiteral("ok")),
                 QMessageBox::Ok);
        // An unanswered file dialog gives an empty name, the same as a cancel.
        QVERIFY(Dialogs::OpenFile(nullptr, QStringLiteral("t"), QStringLiteral("A|*.a"), {}).isEmpty());
        // The answered flag tells a queued answer apart from a fallback default.
        QVERIFY(!Dialogs::History()[0].answered);
        QVERIFY(!Dialogs::History()[2].answered);
    }

    // A save dialog answered with a bare name gives a file the Open
    // dialogs' filters show; a name with another extension keeps it.
    void saveDialogsAddTheFiltersExtension_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        const QString project = QStringLiteral("Sitemap Varnolt Project Files|*.vlt");
        QTest::newRow("bare name") << project << "/p/mysite"
                                   << "/p/mysite.vlt";
        QTest::newRow("own extension") << project << "/p/mysite.vlt"
                                       << "/p/mysite.vlt";
        QTest::newRow("another extension") << project << "/p/mysite.txt"
                                           << "/p/mysite.txt";
        // Only the last path component is looked at, so the dot in "my.folder" is not taken for an
        // extension.
        QTest::newRow("dotted folder, bare name") << project << "/p/my.folder/mysite"
                                                  << "/p/my.folder/mysite.vlt";
        // A trailing dot counts as no extension: "mysite." becomes "mysite.vlt", not
        // "mysite..vlt".
        QTest::newRow("trailing dot") << project << "/p/mysite."
                                      << "/p/mysite.vlt";
        // A leading dot marks a hidden name, not an extension, so ".mysite" still gets ".vlt".
        QTest::newRow("hidden name") << project << "/p/.mysite"
                                     << "/p/.mysite.vlt";
        QTest::newRow("options") << "Option Files|*.opt"
                                 << "/p/filters"
                                 << "/p/filters.opt";
        QTest::newRow("report") << "Rich Text|*.rtf"
                                << "/p/report"
                                << "/p/report.rtf";
        QTest::newRow("static page") << "html Files|*.html"
                                     << "/o/Sitemap"
                                     << "/o/Sitemap.html";
        // With several filters, only the first one's extension is added: ".xml", not ".xml.gz".
        QTest::newRow("gzip sitemap") << "XML Files|*.xml|Compressed|*.xml.gz"
                                      << "/o/sitemap"
                                      << "/o/sitemap.xml";
        // The pattern "*.*" names no extension, so the typed name is kept as it is.
        QTest::newRow("any file") << "All Files|*.*"
                                  << "/p/mysite"
                                  << "/p/mysite";
        // A cancelled dialog stays empty, and nothing is appended to it.
        QTest::newRow("cancelled") << project << ""
                                   << "";
    }
    void saveDialogsAddTheFiltersExtension() {
        QFETCH(QString, filter);
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        // The queued name plays the part of what the user typed, and SaveFile then applies the
        // extension rule to it.
        Dialogs::SetNextFile(typed);
        QCOMPARE(Dialogs::SaveFile(nullptr, QStringLiteral("Save..."), filter, QStringLiteral("/p")), saved);
    }

    void filtersAreShownInTheDesktopForm() {
        // Each "label|pattern" pair becomes "label (pattern)" and pairs are joined by ";;". The
        // ";" between patterns becomes a space, so "*.htm;*.html" turns into "*.htm *.html".
        QCOMPARE(Dialogs::QtFilter(QStringLiteral("Sitemap Varnolt Projects|*.vlt")),
                 QStringLiteral("Sitemap Varnolt Projects (*.vlt)"));
        QCOMPARE(Dialogs::QtFilter(QStringLiteral("Rich Text|*.rtf|Pages|*.htm;*.html")),
                 QStringLiteral("Rich Text (*.rtf);;Pages (*.htm *.html)"));
    }
};

QTEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
