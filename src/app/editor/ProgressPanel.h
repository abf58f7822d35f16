#pragma once

#include <QFrame>
#include <QTimer>

class QLabel;
class QPushButton;

namespace varnolt {
struct ProgressSnapshot;
}

namespace varnolt::app {

// `picInProgress`: the light green panel over the editor's list while a
// synchronisation or an index check runs, with its labels, the dots that
// `tmrDots` animates once a second, and the Stop button.
class ProgressPanel : public QFrame {
    Q_OBJECT

public:
    explicit ProgressPanel(QWidget* parent);

    // Shows the panel with the labels a run starts with; starts the dots.
    void Begin(const QString& progress, const QString& collected, const QString& remaining);
    // Hides the panel and stops the dots; the labels stay as they are.
    void End();
    // The labels from a run's progress (empty texts leave a label alone).
    void Show(const ProgressSnapshot& snapshot);
    // After a click on Stop: the button disabled, "Stopping...".
    void Stopping();

    QPushButton* StopButton() const { return stop_; }

signals:
    void stopRequested();

private:
    void Tick();

    QLabel* progress_;
    QLabel* dots_;
    QLabel* collected_;
    QLabel* remaining_;
    QLabel* time_;
    QLabel* mode_; // how pages are read, shown while they are rendered
    QPushButton* stop_;
    QTimer dotsTimer_;
    int dotCount_ = 0;
};

} // namespace varnolt::app
