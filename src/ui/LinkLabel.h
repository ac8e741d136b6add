#pragma once

#include <QLabel>

class QEvent;
class QKeyEvent;
class QMouseEvent;
class QPaintEvent;

// A text that opens an address, as a link of a web page does: blue and underlined while the
// pointer is over it, black again once it leaves, whatever has the keyboard; reached with Tab
// (a dotted frame shows it has the keyboard) and opened with Return or Space, or a click.
// Screen readers know it as a link.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(QWidget* parent = nullptr);

    [[nodiscard]] bool hovered() const { return m_hovered; }
    // Opens the link, as a click does.
    void activate();

Q_SIGNALS:
    void activated();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setHovered(bool hovered);

    bool m_hovered = false;
};
