#pragma once

#include <QLabel>

namespace varnolt::app {

// A line of blue underlined text that acts like a web link: clicking it (or
// pressing Space or Enter on it) emits clicked().
class LinkLabel : public QLabel {
    Q_OBJECT

public:
    LinkLabel(const QString& objectName, const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace varnolt::app
