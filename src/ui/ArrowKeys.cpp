/*
 * Maps the four arrow keys to an offset in screen axes, y growing downward; Shift gives the fine
 * step of 1 instead of 10.
 */
#include "ui/ArrowKeys.h"

#include <QKeyEvent>

std::optional<QPoint> ArrowKeys::step(const QKeyEvent& event) {
    const int by = event.modifiers() & Qt::ShiftModifier ? 1 : 10;
    switch (event.key()) {
    case Qt::Key_Left:
        return QPoint(-by, 0);
    case Qt::Key_Right:
        return QPoint(by, 0);
    case Qt::Key_Up:
        return QPoint(0, -by);
    case Qt::Key_Down:
        return QPoint(0, by);
    default:
        return std::nullopt;
    }
}
