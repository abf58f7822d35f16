#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QUrl>

#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "PageRenderer.h"
#include "net/RenderProtocol.h"

class QWebEngineProfile;

namespace varnolt::render {

// The renderer's side of the conversation with the engine (protocol:
// net/RenderProtocol.h) over the socket it was given: takes render and
// cancel requests, renders up to options.pages pages at once in a private
// browser profile that keeps nothing on disk, and answers each page once.
// Ends the program when the engine closes the socket or breaks the form.
class RenderService : public QObject {
    Q_OBJECT

public:
    RenderService(int channel, RenderOptions options);
    ~RenderService() override;

    // Brings the browser up; "ready" goes out once it has shown a page.
    void Start();

private:
    void OnReadable();
    void Handle(const RenderMessage& message);
    void Dispatch();
    void Send(const RenderMessage& message);
    void Quit(int code);

    const int channel_;
    const RenderOptions options_;
    QSocketNotifier notifier_;
    RenderMessageReader reader_;
    QWebEngineProfile* profile_ = nullptr;
    std::vector<std::unique_ptr<PageRenderer>> slots_;
    std::deque<std::pair<std::uint64_t, QUrl>> waiting_;
    bool ready_ = false;
    bool dispatchQueued_ = false;
};

} // namespace varnolt::render
