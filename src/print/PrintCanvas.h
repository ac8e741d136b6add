#pragma once

#include <QWidget>

#include <functional>

// A canvas of the print layout window: the page preview and the three item boxes. Its
// owner paints it and handles the mouse through the handlers.
class PrintCanvas : public QWidget {
    Q_OBJECT
public:
    explicit PrintCanvas(QWidget* parent = nullptr);

    std::function<void(QPainter&)> paintHandler;
    // Positions are the canvas's own; the drag and the release follow the press.
    std::function<void(QPoint)> onMouseDown;
    std::function<void(QPoint)> onMouseDrag;
    std::function<void(QPoint)> onMouseUp;
    std::function<void()> onMouseEnter;
    // An arrow key asks to move by `step` pixels (10 a press, 1 with Shift); a canvas with
    // this handler takes the focus from Tab.
    std::function<void(QPoint step)> onKeyStep;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_pressed = false;
};
