/*
 * Keeps each added control with its rectangle in the form and the edges it is anchored to, and
 * apply() recomputes every control's geometry from how far the window's size differs from the
 * form's; only controls added before a call to apply() are placed by it.
 */
#include "ui/AnchoredLayout.h"

#include <QWidget>

void AnchoredLayout::add(QWidget& control, QRect form, Qt::Edges edges) {
    m_controls.push_back({&control, form, edges});
}

// Example: form 400×300, window 500×350 gives dx = 100, dy = 50; a control at (300, 10, 80×20)
// anchored right only moves to x = 400, anchored left and right it widens to 180. A smaller window
// gives negative offsets and shrinks or moves it back.
QRect AnchoredLayout::placed(QRect form, Qt::Edges edges, QSize window) const {
    const int dx = window.width() - m_formSize.width();
    const int dy = window.height() - m_formSize.height();
    QRect r = form;
    if (edges & Qt::RightEdge) {
        if (edges & Qt::LeftEdge)
            r.setWidth(r.width() + dx);
        else
            r.moveLeft(r.left() + dx);
    }
    if (edges & Qt::BottomEdge) {
        if (edges & Qt::TopEdge)
            r.setHeight(r.height() + dy);
        else
            r.moveTop(r.top() + dy);
    }
    return r;
}

void AnchoredLayout::apply(QSize window) const {
    for (const Anchored& anchored : m_controls)
        anchored.control->setGeometry(placed(anchored.form, anchored.edges, window));
}
