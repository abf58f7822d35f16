#pragma once

#include <QColor>
#include <QList>
#include <QMessageBox>
#include <QString>

class QWidget;

namespace varnolt::app {

// Every message box, file dialog, folder browser and colour dialog of the
// program goes through here, so that tests can answer them in advance:
//
//   Dialogs::SetNextAnswer(QMessageBox::Yes);     // the next message box
//   Dialogs::SetNextFile("/tmp/x.vlt");           // the next file dialog
//   Dialogs::SetNextFile({});                     // ... cancelled
//
// Answers are used in the order given. Every dialog asked for is recorded
// (History()) with its kind, title and text, so a test can check what the
// user was shown. In test mode (SetTestMode(true)) a dialog without a
// prepared answer is never shown: a message box answers its default button
// (or the first of its buttons) and a file dialog is cancelled, and the
// record says it was unanswered.
//
// File filters are written "Description|*.ext|Other|*.a;*.b" and shown in
// the desktop's form.
class Dialogs {
public:
    enum class Kind { Message, OpenFile, SaveFile, Folder, Colour };

    struct Shown {
        Kind kind = Kind::Message;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        QString text;   // message text; empty for file dialogs
        QString folder; // initial folder of a file or folder dialog
        QString filter; // as given, "Description|*.ext"
        QString name;   // initial file name of a save dialog
        bool answered = true;
    };

    static QMessageBox::StandardButton Message(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                               const QString& text,
                                               QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                               QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

    // Empty when cancelled. An open dialog only accepts an existing file; a
    // save dialog asks before overwriting, and gives a name typed without an
    // extension the extension of the chosen filter entry (WithFilterExtension),
    // so that the Open dialogs' filters show the file.
    static QString OpenFile(QWidget* parent, const QString& title, const QString& filter, const QString& folder);
    static QString SaveFile(QWidget* parent, const QString& title, const QString& filter, const QString& folder,
                            const QString& name = {});
    static QString Folder(QWidget* parent, const QString& title, const QString& folder);
    // Invalid colour when cancelled.
    static QColor Colour(QWidget* parent, const QString& title, const QColor& initial);

    // "Projects|*.vlt|All|*.*" -> "Projects (*.vlt);;All (*.*)"
    static QString QtFilter(const QString& filter);
    // The extension of a filter entry's first pattern, without the dot
    // ("vlt" for "*.vlt"); empty for "*.*" and the like.
    static QString FilterExtension(const QString& filter, int entry = 0);
    // `path` with the entry's extension added when its file name has none
    // ("mysite" -> "mysite.vlt"; "mysite.txt" stays as it is).
    static QString WithFilterExtension(const QString& path, const QString& filter, int entry = 0);

    // Test side.
    static void SetTestMode(bool on);
    static bool TestMode();
    static void SetNextAnswer(QMessageBox::StandardButton answer);
    static void SetNextFile(const QString& path);
    static void SetNextColour(const QColor& colour);
    static int PendingAnswers();
    static const QList<Shown>& History();
    static QList<Shown> TakeHistory();
    static void Reset(); // clears answers and history
};

} // namespace varnolt::app
