#include "print/PrintCanvas.h"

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
        g.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PrintCanvas::keyPressEvent(QKeyEvent* event) {
    const int by = event->modifiers() & Qt::ShiftModifier ? 1 : 10;
    QPoint step;
    switch (event->key()) {
    case Qt::Key_Left:
        step = {-by, 0};
        break;
    case Qt::Key_Right:
        step = {by, 0};
        break;
    case Qt::Key_Up:
        step = {0, -by};
        break;
    case Qt::Key_Down:
        step = {0, by};
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    if (!onKeyStep) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    onKeyStep(step);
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
