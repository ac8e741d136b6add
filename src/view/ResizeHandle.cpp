/*
 * A corner widget that draws the resize pixmap and forwards gestures to callbacks. A left press
 * asks onMouseDown whether a drag may begin, and only a granted drag passes moves and the release
 * on. Arrow keys are turned into pixel steps by ArrowKeys::step and go to onKeyStep.
 */
#include "view/ResizeHandle.h"

#include "ui/ArrowKeys.h"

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
        // Shrunk by one so the one-pixel outline falls inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void ResizeHandle::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    // With no onMouseDown set, no drag starts.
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
    const std::optional<QPoint> step = ArrowKeys::step(*event);
    if (!step) {
        // Other keys go to the base class, so the handle does not take them.
        QWidget::keyPressEvent(event);
        return;
    }
    if (onKeyStep)
        onKeyStep(*step);
}
