/*
 * A widget that hands its painting, arrow keys and left-button presses, drags and releases to
 * callbacks set by its owner; an event with no callback goes on to QWidget. m_pressed is set only
 * when a press reached onMouseDown, and drags and the release reach their callbacks only while it
 * holds.
 */
#include "print/PrintCanvas.h"

#include "ui/ArrowKeys.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

PrintCanvas::PrintCanvas(QWidget* parent) : QWidget(parent) {}

void PrintCanvas::paintEvent(QPaintEvent*) {
    if (!paintHandler)
        return;
    QPainter g(this);
    paintHandler(g);
    if (hasFocus()) {
        // Where the keyboard is, for those who place the boxes with it.
        g.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        g.setBrush(Qt::NoBrush);
        // Shrunk by one so the right and bottom lines fall inside the widget.
        g.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PrintCanvas::keyPressEvent(QKeyEvent* event) {
    const std::optional<QPoint> step = ArrowKeys::step(*event);
    if (!step || !onKeyStep) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    onKeyStep(*step);
}

void PrintCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !onMouseDown) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    event->accept();
    onMouseDown(event->position().toPoint());
}

void PrintCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressed || !onMouseDrag) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    event->accept();
    onMouseDrag(event->position().toPoint());
}

void PrintCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_pressed || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Cleared before the callback, so only one release is reported per press.
    m_pressed = false;
    event->accept();
    if (onMouseUp)
        onMouseUp(event->position().toPoint());
}

void PrintCanvas::enterEvent(QEnterEvent* event) {
    if (onMouseEnter)
        onMouseEnter();
    QWidget::enterEvent(event);
}
