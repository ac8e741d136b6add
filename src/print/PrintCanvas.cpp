#include "print/PrintCanvas.h"

#include <QMouseEvent>
#include <QPainter>

PrintCanvas::PrintCanvas(QWidget* parent) : QWidget(parent) {}

void PrintCanvas::paintEvent(QPaintEvent*) {
    if (!paintHandler)
        return;
    QPainter g(this);
    paintHandler(g);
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
