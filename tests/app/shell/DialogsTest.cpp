#include <QTest>

#include "AppTest.h"
#include "app/shell/Dialogs.h"

using varnolt::app::Dialogs;

class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { varnolt::app::test::ResetApp(); }

    void preparedAnswersAreUsedInOrderAndRecorded() {
        Dialogs::SetNextAnswer(QMessageBox::No);
        Dialogs::SetNextFile(QStringLiteral("/tmp/a.vlt"));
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
        const auto history = Dialogs::History();
        QCOMPARE(history.size(), 3);
        QCOMPARE(history[0].title, QStringLiteral("Save Changes?"));
        QCOMPARE(history[0].icon, QMessageBox::Question);
        QCOMPARE(history[1].kind, Dialogs::Kind::OpenFile);
        QCOMPARE(history[1].folder, QStringLiteral("/p"));
        QVERIFY(history[2].answered);
        QCOMPARE(Dialogs::PendingAnswers(), 0);
    }

    void unansweredDialogsTakeTheirDefaultInTestMode() {
        QCOMPARE(Dialogs::Message(nullptr, QMessageBox::Critical, QStringLiteral("Clear?"), QStringLiteral("Sure?"),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No),
                 QMessageBox::No);
        QCOMPARE(Dialogs::Message(nullptr, QMessageBox::Information, QStringLiteral("Done"), QStringLiteral("ok")),
                 QMessageBox::Ok);
        QVERIFY(Dialogs::OpenFile(nullptr, QStringLiteral("t"), QStringLiteral("A|*.a"), {}).isEmpty());
        QVERIFY(!Dialogs::History()[0].answered);
        QVERIFY(!Dialogs::History()[2].answered);
    }

    void filtersAreShownInTheDesktopForm() {
        QCOMPARE(Dialogs::QtFilter(QStringLiteral("Sitemap Varnolt Projects|*.vlt")),
                 QStringLiteral("Sitemap Varnolt Projects (*.vlt)"));
        QCOMPARE(Dialogs::QtFilter(QStringLiteral("Rich Text|*.rtf|Pages|*.htm;*.html")),
                 QStringLiteral("Rich Text (*.rtf);;Pages (*.htm *.html)"));
    }
};

QTEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
