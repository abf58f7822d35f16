#pragma once

#include <QLabel>

namespace varnolt::app {

// A label (text or picture) that acts as a link: hand pointer, a click or
// Enter/Space when focused emits clicked().
class LinkLabel : public QLabel {
    Q_OBJECT

public:
    explicit LinkLabel(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace varnolt::app
