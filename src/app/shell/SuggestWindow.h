#pragma once

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace varnolt {
struct FeedbackResult;
}

namespace varnolt::app {

class RunWorker;

// frmSuggest: sends a bug report or suggestion to the feedback server
// (VARNOLT_FEEDBACK_URL, see the engine's Feedback). The request runs on a
// RunWorker thread while the window waits, disabled.
class SuggestWindow : public QDialog {
    Q_OBJECT

public:
    static constexpr int kMaxEmail = 1000;
    static constexpr int kMaxFeedback = 750;

    explicit SuggestWindow(QWidget* parent = nullptr);
    bool Sending() const { return sending_; }

signals:
    // The request has been answered (delivered or not).
    void sendEnded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Send();
    void Ended(const FeedbackResult& result);
    void LimitFeedback();

    QLineEdit* txtEmail_ = nullptr;
    QPlainTextEdit* txtFeedback_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    bool sending_ = false;
    // Sends the request off the window's thread.
    RunWorker* sender_ = nullptr;
    std::shared_ptr<FeedbackResult> result_;
};

} // namespace varnolt::app
