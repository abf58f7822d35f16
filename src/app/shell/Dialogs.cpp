#include "app/shell/Dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QQueue>
#include <QStringList>

#include <optional>

namespace varnolt::app {

namespace {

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
    if (!state.answers.isEmpty()) {
        answer = state.answers.dequeue();
    } else if (state.testMode) {
        shown.answered = false;
        answer = FallbackButton(buttons, defaultButton);
    }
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
    if (prepared) return *prepared;
    const QString start = name.isEmpty() ? folder : folder + QLatin1Char('/') + name;
    return QFileDialog::getSaveFileName(parent, title, start, QtFilter(filter));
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
    return static_cast<int>(state.answers.size() + state.files.size() + state.colours.size());
}
const QList<Dialogs::Shown>& Dialogs::History() { return State().history; }
QList<Dialogs::Shown> Dialogs::TakeHistory() {
    QList<Shown> taken;
    taken.swap(State().history);
    return taken;
}
void Dialogs::Reset() {
    auto& state = State();
    state.answers.clear();
    state.files.clear();
    state.colours.clear();
    state.history.clear();
}

} // namespace varnolt::app
