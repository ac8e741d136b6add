#include "view/ResizeHandle.h"

#include "ui/Resources.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

ResizeHandle::ResizeHandle(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::SizeFDiagCursor);
    // The window can be sized without a mouse: Tab to the handle, then the arrow keys.
    setFocusPolicy(Qt::TabFocus);
}

void ResizeHandle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, Resources::Coin());
    if (hasFocus()) {
        // Where the keyboard is, for those who size the window with it.
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void ResizeHandle::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    m_dragging = onMouseDown ? onMouseDown(p.x(), p.y()) : false;
}

void ResizeHandle::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint p = event->position().toPoint();
    if (onMouseDrag)
        onMouseDrag(p.x(), p.y());
}

void ResizeHandle::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_dragging || event->button() != Qt::LeftButton)
        return;
    m_dragging = false;
    const QPoint p = event->position().toPoint();
    if (onMouseUp)
        onMouseUp(p.x(), p.y());
}

void ResizeHandle::keyPressEvent(QKeyEvent* event) {
    // Ten pixels a press, one with Shift.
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
    if (onKeyStep)
        onKeyStep(step);
}
