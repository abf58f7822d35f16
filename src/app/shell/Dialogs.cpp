/*
 * Wraps message boxes and the file, folder and colour choosers so that tests and screenshot runs
 * can answer them. Shared state holds a queue of prepared answers for each kind, a test-mode flag
 * and a history of every request. Each call records what it would show and takes the next queued
 * answer of its kind if there is one. Otherwise, in test mode, it returns a default and marks the
 * record unanswered; only outside test mode does it open the real Qt dialog. Filters use the pipe
 * form "Label|*.a;*.b|Label2|*.*", which QtFilter converts to Qt's form.
 */
#include "app/shell/Dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QQueue>
#include <QStringList>

#include <optional>

namespace varnolt::app {

namespace {

// The queues are first in, first out; history keeps growing until TakeHistory or Reset.
struct TestAnswers {
    bool testMode = false;
    QQueue<QMessageBox::StandardButton> answers;
    QQueue<QString> files;
    QQueue<QColor> colours;
    QList<Dialogs::Shown> history;
};

TestAnswers& State() {
    static TestAnswers state;
    return state;
}

QMessageBox::StandardButton FallbackButton(QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton) {
    // A given default button wins. Otherwise the lowest set standard button wins, scanning bits
    // upward from FirstButton, and Ok when none is set; Yes|No with no default gives Yes, whose
    // bit is lower than No's.
    if (defaultButton != QMessageBox::NoButton) return defaultButton;
    for (unsigned bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1) {
        if (buttons.testFlag(static_cast<QMessageBox::StandardButton>(bit))) {
            return static_cast<QMessageBox::StandardButton>(bit);
        }
    }
    return QMessageBox::Ok;
}

// A prepared file answer, or nothing when none is queued.
std::optional<QString> PreparedFile(Dialogs::Shown& shown) {
    auto& state = State();
    // A queued file is used even outside test mode; in test mode with nothing queued the answer is
    // an empty string, as a cancelled file dialog returns.
    if (!state.files.isEmpty()) return state.files.dequeue();
    if (state.testMode) {
        shown.answered = false;
        return QString();
    }
    return std::nullopt;
}

} // namespace

QMessageBox::StandardButton Dialogs::Message(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                             const QString& text, QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton defaultButton) {
    auto& state = State();
    Shown shown;
    shown.kind = Kind::Message;
    shown.icon = icon;
    shown.title = title;
    shown.text = text;
    QMessageBox::StandardButton answer = QMessageBox::NoButton;
    // A queued answer comes first; in test mode with none queued the record is marked unanswered
    // and the fallback button is returned without showing a box.
    if (!state.answers.isEmpty()) {
        answer = state.answers.dequeue();
    } else if (state.testMode) {
        shown.answered = false;
        answer = FallbackButton(buttons, defaultButton);
    }
    // The request is recorded before any real box is shown, so the history also lists boxes the
    // user answered.
    state.history.append(shown);
    if (answer != QMessageBox::NoButton) return answer;

    QMessageBox box(icon, title, text, buttons, parent);
    box.setObjectName(QStringLiteral("msgBox"));
    if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
    const int result = box.exec();
    return static_cast<QMessageBox::StandardButton>(result);
}

QString Dialogs::OpenFile(QWidget* parent, const QString& title, const QString& filter, const QString& folder) {
    Shown shown;
    shown.kind = Kind::OpenFile;
    shown.title = title;
    shown.filter = filter;
    shown.folder = folder;
    const auto prepared = PreparedFile(shown);
    State().history.append(shown);
    if (prepared) return *prepared;
    return QFileDialog::getOpenFileName(parent, title, folder, QtFilter(filter));
}

QString Dialogs::SaveFile(QWidget* parent, const QString& title, const QString& filter, const QString& folder,
                          const QString& name) {
    Shown shown;
    shown.kind = Kind::SaveFile;
    shown.title = title;
    shown.filter = filter;
    shown.folder = folder;
    shown.name = name;
    const auto prepared = PreparedFile(shown);
    State().history.append(shown);
    // A prepared name without an extension gets the first filter entry's extension, as a typed
    // name would.
    if (prepared) return WithFilterExtension(*prepared, filter);

    // The dialog starts at the folder, or at folder/name when a name is suggested.
    const QString start = name.isEmpty() ? folder : folder + QLatin1Char('/') + name;
    QFileDialog dialog(parent, title, start, QtFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The dialog adds the extension itself, so that it asks before replacing
    // the file of the full name.
    const QStringList filters = QtFilter(filter).split(QStringLiteral(";;"));
    // Maps the Qt filter text the dialog shows back to its entry index, falling back to entry 0,
    // and gives that entry's extension.
    const auto suffixOf = [&](const QString& shownFilter) {
        const qsizetype index = filters.indexOf(shownFilter);
        return FilterExtension(filter, index < 0 ? 0 : static_cast<int>(index));
    };
    dialog.setDefaultSuffix(suffixOf(dialog.selectedNameFilter()));
    // The default suffix follows whichever filter the user picks.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&](const QString& chosen) { dialog.setDefaultSuffix(suffixOf(chosen)); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const qsizetype index = filters.indexOf(dialog.selectedNameFilter());
    // A cancelled dialog or an empty selection returns an empty string; otherwise the picked name
    // gets the chosen entry's extension when it has none.
    return WithFilterExtension(dialog.selectedFiles().first(), filter, index < 0 ? 0 : static_cast<int>(index));
}

QString Dialogs::FilterExtension(const QString& filter, int entry) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Labels and patterns alternate, so entry n's patterns are part 2n+1: in
    // "Projects|*.vlt|All|*.*", entry 0 gives "*.vlt" and entry 1 gives "*.*".
    const qsizetype at = 2 * static_cast<qsizetype>(entry) + 1;
    // A negative entry, or one past the last pattern part, has no extension.
    if (entry < 0 || at >= parts.size()) return {};
    // The entry's first pattern: "*.vlt" gives "vlt"; "*.*" and "*" none.
    const QString pattern = parts[at].section(QLatin1Char(';'), 0, 0).trimmed();
    if (!pattern.startsWith(QStringLiteral("*."))) return {};
    const QString extension = pattern.mid(2);
    // Wildcards inside the extension, as in "*.v?t", also give none.
    if (extension.isEmpty() || extension.contains(QLatin1Char('*')) || extension.contains(QLatin1Char('?'))) return {};
    return extension;
}

QString Dialogs::WithFilterExtension(const QString& path, const QString& filter, int entry) {
    const QString extension = FilterExtension(filter, entry);
    if (path.isEmpty() || extension.isEmpty()) return path;
    // Only the part after the last slash counts, so a dot in a folder name is ignored; a path
    // ending in a slash is returned unchanged.
    const QString fileName = path.section(QLatin1Char('/'), -1);
    if (fileName.isEmpty()) return path;
    // A name with an extension of its own keeps it; a leading dot alone
    // (".site") is no extension, and "site." only lacks the letters.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot > 0 && dot + 1 < fileName.size()) return path;
    // With the extension vlt: "site" and "site." both become "site.vlt", ".site" becomes
    // ".site.vlt" because a dot at position 0 is not counted, and "site.txt" is kept.
    return dot > 0 ? path + extension : path + QLatin1Char('.') + extension;
}

QString Dialogs::Folder(QWidget* parent, const QString& title, const QString& folder) {
    Shown shown;
    shown.kind = Kind::Folder;
    shown.title = title;
    shown.folder = folder;
    const auto prepared = PreparedFile(shown);
    State().history.append(shown);
    if (prepared) return *prepared;
    return QFileDialog::getExistingDirectory(parent, title, folder);
}

QColor Dialogs::Colour(QWidget* parent, const QString& title, const QColor& initial) {
    auto& state = State();
    Shown shown;
    shown.kind = Kind::Colour;
    shown.title = title;
    // A queued colour is returned at once; in test mode with none queued the answer is an invalid
    // QColor, as a cancelled colour dialog returns.
    if (!state.colours.isEmpty()) {
        state.history.append(shown);
        return state.colours.dequeue();
    }
    if (state.testMode) {
        shown.answered = false;
        state.history.append(shown);
        return QColor();
    }
    state.history.append(shown);
    return QColorDialog::getColor(initial, parent, title);
}

QString Dialogs::QtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // Parts are taken in pairs and a trailing label without patterns is dropped:
    // "Projects|*.vlt;*.xml" becomes "Projects (*.vlt *.xml)", and entries are joined with ";;".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        entries << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return entries.join(QStringLiteral(";;"));
}

void Dialogs::SetTestMode(bool on) { State().testMode = on; }
bool Dialogs::TestMode() { return State().testMode; }
void Dialogs::SetNextAnswer(QMessageBox::StandardButton answer) { State().answers.enqueue(answer); }
void Dialogs::SetNextFile(const QString& path) { State().files.enqueue(path); }
void Dialogs::SetNextColour(const QColor& colour) { State().colours.enqueue(colour); }
int Dialogs::PendingAnswers() {
    const auto& state = State();
    // Counts the queued answers of all three kinds, so a test can check that every prepared answer
    // was used.
    return static_cast<int>(state.answers.size() + state.files.size() + state.colours.size());
}
const QList<Dialogs::Shown>& Dialogs::History() { return State().history; }
// The swap hands the whole history to the caller and leaves the stored history empty.
QList<Dialogs::Shown> Dialogs::TakeHistory() {
    QList<Shown> taken;
    taken.swap(State().history);
    return taken;
}
// Clears the queues and the history but leaves test mode as it is.
void Dialogs::Reset() {
    auto& state = State();
    state.answers.clear();
    state.files.clear();
    state.colours.clear();
    state.history.clear();
}

} // namespace varnolt::app
